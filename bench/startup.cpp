// Start-up of a headless run: from process start to the first frame composed, and the resident memory
// then and after a second of frames. Usage: startup [ASSETS_DIR [PACKAGE]] (default: the demo scene of the
// test fixtures, or the app's package when one is given).
#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "Resident.h"
#include "runtime/assets/PackageLoader.h"
#include "runtime/app/RunOptions.h"
#include "runtime/app/Runner.h"
#include "runtime/render/Renderer.h"
#include "runtime/testing/DemoScene.h"
#include "runtime/testing/Harness.h"

namespace {

const auto kProcessStart = std::chrono::steady_clock::now();
constexpr int kSecondOfFrames = 60;

double msSinceStart() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart).count();
}

}  // namespace

int main(int argc, char** argv) {
  rt::RunOptions options;
  options.assetsDir = argc > 1 ? argv[1] : QUILL_BENCH_FIXTURES "/packages";
  options.package = argc > 2 ? argv[2] : "demo";
  options.headless = true;
  rt::registerDemoClasses();
  rt::Harness harness(options.width, options.height);
  rt::RunOptions::setCurrent(options);
  rt::PackageLoader::setRoot(options.assetsDir);
  if (!rt::showPackage(harness.stagePtr(), options)) return 1;
  cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, options.width, options.height);
  rt::Renderer renderer;
  harness.loop().render = [&] { renderer.render(harness.stage(), frame, {}); };
  harness.frames(1);
  double firstFrame = msSinceStart();
  long rssFirst = residentKb();
  harness.frames(kSecondOfFrames);
  std::printf("startup: %s/%s\n", options.assetsDir.c_str(), options.package.c_str());
  std::printf("  process start to first frame composed: %.1f ms\n", firstFrame);
  std::printf("  resident memory at the first frame: %ld KiB, after a second of frames: %ld KiB\n", rssFirst,
              residentKb());
  cairo_surface_destroy(frame);
  return 0;
}
