#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "AppClasses.h"
#include "runtime/app/AssetsDir.h"
#include "runtime/app/RunOptions.h"
#include "runtime/app/Runner.h"
#include "runtime/assets/AssetCheck.h"
#include "runtime/log/Log.h"
#include "runtime/testing/DemoScene.h"

namespace {

// A file that every built assets folder holds: the app's own library.
constexpr const char* kAppLibraryProbe = "main/package.json";

}  // namespace

// quillmere [--headless] [--script FILE] [--package NAME] [--assets DIR] ... (quillmere --help lists them).
// Without --package it runs the app; with one it shows that package's root clip (the demo: --package demo).
int main(int argc, char** argv) {
  rt::RunOptions options;
  auto parsed = options.parse(std::vector<std::string>(argv + 1, argv + argc), "quillmere", QUILL_VERSION);
  if (!parsed.ok) {
    std::fputs(parsed.output.c_str(), parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  if (options.verbose) rt::setLogThreshold(rt::LogLevel::Debug);
  if (options.assetsDir.empty()) {
    // Installed, the assets sit beside the binary; a binary copied out of its build still finds its build's.
    auto found = rt::findAssetsDir({rt::assetsBesideExecutable(), QUILL_BUILD_ASSETS}, kAppLibraryProbe);
    if (found.dir.empty()) {
      std::fprintf(stderr, "quillmere: %s\n", found.error().c_str());
      return 1;
    }
    options.assetsDir = found.dir;
  }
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
