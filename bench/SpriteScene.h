#pragma once
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"
#include "GpuPath.h"

// The sprite scene of the frame benches: vector sprites of 200x200 (a stroked rounded square, a stroked
// disc, a curve) on a 1920x1080 stage, laid out on a grid that fills the frame whatever their number (they
// overlap when there are many). animate(f) turns the first `rotating`, and scales and fades the next
// `scaling`, the rest stand still.
class SpriteScene {
 public:
  static constexpr int kWidth = 1920, kHeight = 1080;
  static constexpr double kSpriteSize = 200;
  static constexpr uint32_t kBackground = 0xf4efe0;

  explicit SpriteScene(int count) : stage_(kWidth, kHeight) {
    int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(count * double(kWidth) / kHeight))));
    int rows = (count + columns - 1) / columns;
    double dx = (kWidth - kSpriteSize) / std::max(1, columns - 1), dy = (kHeight - kSpriteSize) / std::max(1, rows - 1);
    for (int i = 0; i < count; ++i) {
      auto s = sprite(i);
      s->setPosition(kSpriteSize / 2 + (i % columns) * dx, kSpriteSize / 2 + (i / columns) * dy);
      stage_.addChild(s);
      sprites_.push_back(s);
    }
  }

  rt::Stage& stage() { return stage_; }
  int count() const { return static_cast<int>(sprites_.size()); }

  void animate(int f, int rotating, int scaling) {
    for (int i = 0; i < rotating; ++i) sprites_[i]->setRotation(f * 3.0 + i * 20);
    for (int i = rotating; i < rotating + scaling; ++i) {
      double phase = f * 0.05 + i;
      sprites_[i]->setScale(0.8 + 0.2 * std::sin(phase));
      sprites_[i]->setAlpha(0.6 + 0.4 * std::cos(phase));
    }
  }

  // Median ms of a CPU-path frame (clear, build, compose into `frame`) over `measured` frames after `warmup`,
  // the sprites moving as animate() says.
  double cpuMedian(rt::Renderer& renderer, cairo_surface_t* frame, int warmup, int measured, int rotating,
                   int scaling) {
    return medianOf(warmup, measured, rotating, scaling, [&] {
      clear(frame);
      renderer.render(stage_, frame, {});
    });
  }
  // The same on the GPU path: build, compose and present.
  double gpuMedian(GpuPath& gpu, int warmup, int measured, int rotating, int scaling) {
    return medianOf(warmup, measured, rotating, scaling, [&] { gpu.frame(stage_, 0xff000000 | kBackground); });
  }

  // Paints the background over the whole frame.
  static void clear(cairo_surface_t* frame) {
    cairo_t* cr = cairo_create(frame);
    cairo_set_source_rgb(cr, ((kBackground >> 16) & 255) / 255.0, ((kBackground >> 8) & 255) / 255.0,
                         (kBackground & 255) / 255.0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
  }

 private:
  template <class Draw>
  double medianOf(int warmup, int measured, int rotating, int scaling, Draw draw) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> ms;
    for (int f = 0; f < warmup + measured; ++f) {
      animate(f, rotating, scaling);
      auto t0 = Clock::now();
      draw();
      if (f >= warmup) ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms.empty() ? 0 : ms[ms.size() / 2];
  }

  static std::shared_ptr<rt::Shape> sprite(int i) {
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

  rt::Stage stage_;
  std::vector<std::shared_ptr<rt::Shape>> sprites_;
};
