// Cost of one composed frame: 1920x1080, 60 vector sprites of 200x200 with strokes; 10% rotate every frame,
// 20% scale and fade, the rest stand still. Prints the median on the CPU path (clear + build + compose) next
// to one plain full-frame copy, then the same scene on the GPU path (SDL's OpenGL renderer, offscreen on
// Mesa where there is no display), each also as a multiple of one memcpy of the frame, and the resident
// memory of the process. Usage: frame_cost [ROTATING [SCALING]] (how many sprites rotate and how many scale).
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "GpuPath.h"
#include "Resident.h"
#include "SpriteScene.h"
#include "Yardstick.h"
#include "runtime/render/Renderer.h"

namespace {

// The last measured frame, written into the build folder for a look.
constexpr const char* kLastFramePng = QUILL_BENCH_OUT "/frame_cost_last.png";
constexpr int kSprites = 60;
constexpr int kDefaultRotating = kSprites / 10;
constexpr int kDefaultScaling = kSprites / 5;
constexpr int kWarmupFrames = 10;
constexpr int kMeasuredFrames = 120;

using Clock = std::chrono::steady_clock;

// Median ms of `step` over kMeasuredFrames runs.
template <class Step>
double medianMs(Step step) {
  std::vector<double> ms;
  for (int i = 0; i < kMeasuredFrames; ++i) {
    auto t0 = Clock::now();
    step();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

// Paints `from` over `to` with cairo: a plain full-frame copy.
void cairoCopy(cairo_surface_t* from, cairo_surface_t* to) {
  cairo_t* cr = cairo_create(to);
  cairo_set_source_surface(cr, from, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(to);
}

}  // namespace

int main(int argc, char** argv) {
  const int kRotating = argc > 1 ? std::clamp(std::atoi(argv[1]), 0, kSprites) : kDefaultRotating;
  const int kScaling = argc > 2 ? std::clamp(std::atoi(argv[2]), 0, kSprites - kRotating) : kDefaultScaling;
  Yardstick yard;
  SpriteScene scene(kSprites);
  const int w = SpriteScene::kWidth, h = SpriteScene::kHeight;
  cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_surface_t* copyTarget = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  rt::Renderer renderer;
  double cpu = scene.cpuMedian(renderer, frame, kWarmupFrames, kMeasuredFrames, kRotating, kScaling);
  double cleared = medianMs([&] { SpriteScene::clear(frame); });
  renderer.render(scene.stage(), frame, {});
  double copy = medianMs([&] { cairoCopy(frame, copyTarget); });

  std::printf("frame_cost: %d frames of %dx%d, %d sprites (%d rotating, %d scaling+fading)\n", kMeasuredFrames, w,
              h, kSprites, kRotating, kScaling);
  std::printf("  one memcpy of the frame:                 %.3f ms\n", yard.copyMs());
  std::printf("  CPU path, median frame (clear + build + compose): %.2f ms (%.1f x memcpy)\n", cpu, yard.times(cpu));
  std::printf("  clearing the frame (part of the frame):  %.2f ms (%.1f x memcpy)\n", cleared, yard.times(cleared));
  std::printf("  one plain full-frame copy (cairo paint): %.2f ms (%.1f x memcpy)\n", copy, yard.times(copy));
  cairo_surface_write_to_png(frame, kLastFramePng);
  std::printf("  last frame: %s\n", kLastFramePng);
  {
    GpuPath gpu(w, h);
    if (gpu.ok()) {
      double ms = scene.gpuMedian(gpu, kWarmupFrames, kMeasuredFrames, kRotating, kScaling);
      std::printf("  GPU path, median frame (build + compose + present): %.2f ms (%.1f x memcpy)\n", ms,
                  yard.times(ms));
    } else {
      std::printf("  GPU path unavailable: %s\n", gpu.error().c_str());
    }
  }
  std::printf("  resident memory: %ld KiB\n", residentKb());
  cairo_surface_destroy(copyTarget);
  cairo_surface_destroy(frame);
  return 0;
}
