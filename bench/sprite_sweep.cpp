// How the cost of a 1920x1080 frame grows with the number of sprites: 15, 60, 240 and 960 vector sprites of
// 200x200 (the frame_cost sprite), all standing still, then all rotating every frame, on the CPU path
// (clear + build + compose) and the GPU path (build + compose + present). Each line gives the median frame in
// ms, as a multiple of one memcpy of the frame, per sprite, how many times the line of the count before, and
// the resident memory after it (each count has a renderer of its own).
// Usage: sprite_sweep
#include <cairo.h>

#include <cstdio>
#include <span>

#include "GpuPath.h"
#include "Resident.h"
#include "SpriteScene.h"
#include "Yardstick.h"
#include "runtime/render/Renderer.h"

namespace {

constexpr int kCounts[] = {15, 60, 240, 960};
constexpr int kWarmupFrames = 5;
constexpr int kMeasuredFrames = 30;

struct Case {
  const char* motion;
  bool rotating;
};
constexpr Case kCases[] = {{"still", false}, {"rotating", true}};

void printLine(const Yardstick& yard, const char* path, const char* motion, int count, double ms, double before) {
  char growth[16] = "-";
  if (before > 0) std::snprintf(growth, sizeof growth, "x%.2f", ms / before);
  std::printf("  %-3s %-8s %4d sprites  median %8.2f ms (%7.1f x memcpy)  %6.3f ms a sprite  %6s for x4 sprites  "
              "resident %ld MiB\n",
              path, motion, count, ms, yard.times(ms), ms / count, growth, residentKb() / 1024);
  std::fflush(stdout);
}

}  // namespace

int main() {
  Yardstick yard;
  std::printf("sprite_sweep: %dx%d, median of %d frames; one memcpy of the frame %.3f ms\n", SpriteScene::kWidth,
              SpriteScene::kHeight, kMeasuredFrames, yard.copyMs());
  cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, SpriteScene::kWidth, SpriteScene::kHeight);
  for (const Case& c : kCases) {
    double before = 0;
    for (int count : kCounts) {
      SpriteScene scene(count);
      rt::Renderer renderer;
      double ms = scene.cpuMedian(renderer, frame, kWarmupFrames, kMeasuredFrames, c.rotating ? count : 0, 0);
      printLine(yard, "cpu", c.motion, count, ms, before);
      before = ms;
    }
  }
  {
    GpuPath gpu(SpriteScene::kWidth, SpriteScene::kHeight);
    if (!gpu.ok()) std::printf("  GPU path unavailable: %s\n", gpu.error().c_str());
    for (const Case& c : gpu.ok() ? std::span<const Case>(kCases) : std::span<const Case>()) {
      double before = 0;
      for (int count : kCounts) {
        SpriteScene scene(count);
        gpu.resetBuilder();
        double ms = scene.gpuMedian(gpu, kWarmupFrames, kMeasuredFrames, c.rotating ? count : 0, 0);
        printLine(yard, "gpu", c.motion, count, ms, before);
        before = ms;
      }
    }
  }
  std::printf("  resident memory: %ld KiB\n", residentKb());
  cairo_surface_destroy(frame);
  return 0;
}
