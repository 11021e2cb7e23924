#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "AppClasses.h"
#include "runtime/assets/AssetCheck.h"
#include "runtime/app/RunOptions.h"
#include "runtime/app/Runner.h"
#include "runtime/log/Log.h"
#include "runtime/testing/DemoScene.h"

// quillmere [--headless] [--script FILE] [--package NAME] [--assets DIR] ... (see RunOptions).
// Without --package it runs the app; with one it shows that package's root clip (the demo: --package demo).
int main(int argc, char** argv) {
  rt::RunOptions options;
  auto parsed = options.parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.ok) {
    std::fprintf(stderr, "quillmere: %s\n", parsed.error.c_str());
    return 2;
  }
  if (options.verbose) rt::setLogThreshold(rt::LogLevel::Debug);
  rt::registerDemoClasses();
  registerAppClasses();
  if (options.checkAssets) {
    auto problems = rt::checkAssets(options.assetsDir);
    for (auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    std::printf("%s: %zu problem(s)\n", options.assetsDir.c_str(), problems.size());
    return problems.empty() ? 0 : 1;
  }
  rt::SceneSetup setup = options.package.empty() ? rt::SceneSetup(showApp) : rt::SceneSetup(rt::showPackage);
  return options.headless ? rt::runHeadless(options, setup) : rt::runWindowed(options, setup);
}
