#include <cstdio>
#include <string>
#include <vector>

#include "runtime/assets/AssetCheck.h"
#include "runtime/platform/RunOptions.h"
#include "runtime/platform/Runner.h"
#include "runtime/testing/DemoScene.h"
#include "ui/WatchVideo.h"

// quillmere [--headless] [--script FILE] [--package NAME] [--assets DIR] ... (see RunOptions).
int main(int argc, char** argv) {
  rt::RunOptions options;
  auto parsed = options.parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.ok) {
    std::fprintf(stderr, "quillmere: %s\n", parsed.error.c_str());
    return 2;
  }
  rt::registerDemoClasses();
  WatchVideo::registerClass();
  if (options.checkAssets) {
    auto problems = rt::checkAssets(options.assetsDir);
    for (auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    std::printf("%s: %zu problem(s)\n", options.assetsDir.c_str(), problems.size());
    return problems.empty() ? 0 : 1;
  }
  if (options.package.empty()) options.package = "demo";
  return options.headless ? rt::runHeadless(options, rt::showPackage) : rt::runWindowed(options, rt::showPackage);
}
