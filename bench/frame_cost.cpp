// Cost of one CPU-composed frame: 1920x1080, 60 vector sprites of 200x200 with strokes; 10% rotate every
// frame, 20% scale and fade, the rest stand still. Prints the median over the measured frames next to the
// cost of one plain full-frame copy; then the same scene on the GPU path (SDL's OpenGL renderer, offscreen on
// Mesa where there is no display), and the resident memory of the process.
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Resident.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/SdlCompositor.h"

#include <SDL.h>

#include <fstream>
#include <string>

namespace {

// The last measured frame, written into the build folder for a look.
constexpr const char* kLastFramePng = QUILL_BENCH_OUT "/frame_cost_last.png";
constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kSprites = 60;
constexpr int kDefaultRotating = kSprites / 10;
constexpr int kDefaultScaling = kSprites / 5;
constexpr int kWarmupFrames = 10;
constexpr int kMeasuredFrames = 120;
constexpr double kSpriteSize = 200;
constexpr uint32_t kBackground = 0xf4efe0;

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::shared_ptr<rt::Shape> sprite(int i) {
  auto s = std::make_shared<rt::Shape>();
  auto& g = s->graphics();
  double h = kSpriteSize / 2;
  g.lineStyle(8, 0x303030);
  g.beginFill(0x40a0e0 ^ ((i * 0x0b0d07) & 0x3f3f3f));  // a varied but valid colour per sprite
  g.drawRoundRect(-h, -h, kSpriteSize, kSpriteSize, 40);
  g.endFill();
  g.lineStyle(6, 0xffffff);
  g.beginFill(0xffc000);
  g.drawCircle(0, 0, h * 0.55);
  g.endFill();
  g.moveTo(-h * 0.6, h * 0.6);
  g.curveTo(0, h * 0.9, h * 0.6, h * 0.6);
  return s;
}

void clear(cairo_surface_t* frame) {
  cairo_t* cr = cairo_create(frame);
  cairo_set_source_rgb(cr, ((kBackground >> 16) & 255) / 255.0, ((kBackground >> 8) & 255) / 255.0,
                       (kBackground & 255) / 255.0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
}

// Moves the sprites for frame f: the first ones rotate, the next ones scale and fade.
void animate(std::vector<std::shared_ptr<rt::Shape>>& sprites, int f, int rotating, int scaling) {
  for (int i = 0; i < rotating; ++i) sprites[i]->setRotation(f * 3.0 + i * 20);
  for (int i = rotating; i < rotating + scaling; ++i) {
    double phase = f * 0.05 + i;
    sprites[i]->setScale(0.8 + 0.2 * std::sin(phase));
    sprites[i]->setAlpha(0.6 + 0.4 * std::cos(phase));
  }
}

// Median ms of build + compose + present on the GPU path, or a negative number when it is unavailable.
double gpuMedian(rt::Stage& stage, std::vector<std::shared_ptr<rt::Shape>>& sprites, int rotating, int scaling) {
  if (!std::getenv("DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return -1;
  SDL_Window* window = SDL_CreateWindow("frame_cost", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  std::string error;
  SDL_Renderer* sdl = window ? rt::SdlCompositor::createAcceleratedRenderer(window, false, &error) : nullptr;
  double result = -1;
  if (sdl) {
    rt::SdlCompositor compositor(sdl);
    rt::Renderer renderer(rt::Renderer::Options{.bakeTransforms = false});
    std::vector<double> ms;
    for (int f = 0; f < kWarmupFrames + kMeasuredFrames; ++f) {
      animate(sprites, f, rotating, scaling);
      auto t0 = Clock::now();
      compositor.compose(renderer.buildDrawList(stage, {}), 0xff000000 | kBackground);
      compositor.present();
      if (f >= kWarmupFrames) ms.push_back(msSince(t0));
    }
    result = median(ms);
    SDL_DestroyRenderer(sdl);
  } else {
    std::printf("  GPU path unavailable: %s\n", window ? error.c_str() : SDL_GetError());
  }
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return result;
}

}  // namespace

// Optional arguments: how many sprites rotate and how many scale (defaults 10% and 20%).
int main(int argc, char** argv) {
  const int kRotating = argc > 1 ? std::clamp(std::atoi(argv[1]), 0, kSprites) : kDefaultRotating;
  const int kScaling = argc > 2 ? std::clamp(std::atoi(argv[2]), 0, kSprites - kRotating) : kDefaultScaling;
  rt::Stage stage(kWidth, kHeight);
  std::vector<std::shared_ptr<rt::Shape>> sprites;
  for (int i = 0; i < kSprites; ++i) {
    auto s = sprite(i);
    s->setPosition(130 + (i % 10) * 185, 110 + (i / 10) * 175);
    stage.addChild(s);
    sprites.push_back(s);
  }
  cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  cairo_surface_t* copyTarget = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  rt::Renderer renderer;

  std::vector<double> frameMs, clearMs, copyMs;
  for (int f = 0; f < kWarmupFrames + kMeasuredFrames; ++f) {
    animate(sprites, f, kRotating, kScaling);
    auto t0 = Clock::now();
    clear(frame);
    double cleared = msSince(t0);
    renderer.render(stage, frame, {});
    double total = msSince(t0);

    auto t1 = Clock::now();
    cairo_t* cr = cairo_create(copyTarget);
    cairo_set_source_surface(cr, frame, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(copyTarget);
    double copied = msSince(t1);
    if (f >= kWarmupFrames) {
      frameMs.push_back(total);
      clearMs.push_back(cleared);
      copyMs.push_back(copied);
    }
  }
  std::printf("frame_cost: %d frames of %dx%d, %d sprites (%d rotating, %d scaling+fading)\n", kMeasuredFrames,
              kWidth, kHeight, kSprites, kRotating, kScaling);
  std::printf("  median frame (clear + build + compose): %.2f ms\n", median(frameMs));
  std::printf("  of which clearing the frame:            %.2f ms\n", median(clearMs));
  std::printf("  one plain full-frame copy (cairo paint): %.2f ms\n", median(copyMs));
  cairo_surface_write_to_png(frame, kLastFramePng);
  std::printf("  last frame: %s\n", kLastFramePng);
  double gpu = gpuMedian(stage, sprites, kRotating, kScaling);
  if (gpu >= 0) std::printf("  GPU path, median frame (build + compose + present): %.2f ms\n", gpu);
  std::printf("  resident memory: %ld KiB\n", residentKb());
  cairo_surface_destroy(copyTarget);
  cairo_surface_destroy(frame);
  return 0;
}
