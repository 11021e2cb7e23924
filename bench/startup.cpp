// Start-up of a headless run: from process start to the first frame composed, and the resident memory then
// and after a second of frames, each time also as a multiple of one memcpy of a 1920x1080 frame.
// Usage: startup [ASSETS_DIR [PACKAGE]]: with no argument the demo scene of the test fixtures; with an
// assets folder only, the app itself (its main package and shell); with a package too, that package's root
// clip.
#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "AppClasses.h"
#include "BenchApp.h"
#include "Resident.h"
#include "Yardstick.h"
#include "runtime/app/RunOptions.h"
#include "runtime/app/Runner.h"
#include "runtime/assets/PackageLoader.h"
#include "runtime/render/Renderer.h"
#include "runtime/testing/DemoScene.h"
#include "runtime/testing/Harness.h"

namespace {

const auto kProcessStart = std::chrono::steady_clock::now();
constexpr int kSecondOfFrames = 60;
constexpr int kMaxArgs = 2;

double msSinceStart() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc - 1 > kMaxArgs) {
    std::fprintf(stderr, "usage: startup [ASSETS_DIR [PACKAGE]]\n");
    return rt::RunOptions::kUsageError;
  }
  rt::RunOptions options;
  options.assetsDir = argc > 1 ? argv[1] : QUILL_BENCH_FIXTURES "/packages";
  options.package = argc > 2 ? argv[2] : argc > 1 ? "" : "demo";
  options.headless = true;
  std::unique_ptr<BenchApp> app;
  std::unique_ptr<rt::Harness> viewer;
  rt::Harness* harness = nullptr;
  if (options.package.empty()) {
    app = std::make_unique<BenchApp>(options.assetsDir);
    if (!app->ok) {
      std::fprintf(stderr, "startup: the app could not start from %s\n", options.assetsDir.c_str());
      return 1;
    }
    harness = &app->harness;
  } else {
    rt::registerDemoClasses();
    registerAppClasses();
    viewer = std::make_unique<rt::Harness>(options.width, options.height);
    rt::RunOptions::setCurrent(options);
    rt::PackageLoader::setRoot(options.assetsDir);
    if (!rt::showPackage(viewer->stagePtr(), options)) {
      std::fprintf(stderr, "startup: cannot show package %s of %s\n", options.package.c_str(),
                   options.assetsDir.c_str());
      return 1;
    }
    harness = viewer.get();
  }
  cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, options.width, options.height);
  rt::Renderer renderer;
  harness->loop().render = [&] { renderer.render(harness->stage(), frame, {}); };
  harness->frames(1);
  double firstFrame = msSinceStart();
  long rssFirst = residentKb();
  harness->frames(kSecondOfFrames);
  harness->loop().render = {};
  Yardstick yard;
  std::printf("startup: %s/%s\n", options.assetsDir.c_str(),
              options.package.empty() ? "(the app)" : options.package.c_str());
  std::printf("  process start to first frame composed: %.1f ms (%.0f x memcpy of a frame, %.3f ms)\n", firstFrame,
              yard.times(firstFrame), yard.copyMs());
  std::printf("  resident memory at the first frame: %ld KiB, after a second of frames: %ld KiB\n", rssFirst,
              residentKb());
  cairo_surface_destroy(frame);
  return 0;
}
