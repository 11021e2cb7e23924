#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "AppClasses.h"
#include "runtime/assets/AssetCheck.h"
#include "runtime/assets/ClassRegistry.h"
#include "runtime/assets/PackageLoader.h"
#include "runtime/app/RunOptions.h"
#include "runtime/app/Runner.h"
#include "runtime/testing/DemoScene.h"

namespace {

constexpr const char* kMainPackage = "main";
constexpr const char* kShellClass = "MainApp";

// The app: its own library (the main package) is read at start-up, then the shell clip joins the stage
// and runs start-up.
bool showApp(const std::shared_ptr<rt::Stage>& stage, const rt::RunOptions&) {
  auto library = rt::PackageLoader::loadSync(kMainPackage);
  if (!library.ok()) {
    std::fprintf(stderr, "quillmere: cannot read the app's library: %s\n", library.error.c_str());
    return false;
  }
  auto shell = rt::ClassRegistry::instance().create(kShellClass);
  if (!shell) return false;
  stage->addChild(shell);
  return true;
}

}  // namespace

// quillmere [--headless] [--script FILE] [--package NAME] [--assets DIR] ... (see RunOptions).
// Without --package it runs the app; with one it shows that package's root clip (the demo: --package demo).
int main(int argc, char** argv) {
  rt::RunOptions options;
  auto parsed = options.parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.ok) {
    std::fprintf(stderr, "quillmere: %s\n", parsed.error.c_str());
    return 2;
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
