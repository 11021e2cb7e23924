#pragma once
// Helpers for the render tests: drawing a tree into pixels, reading them, comparing pictures.
#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayContainer.h"
#include "runtime/display/Shape.h"
#include "runtime/render/Renderer.h"

namespace rt::testing {

// An owned ARGB32 cairo image surface.
struct Pixmap {
  cairo_surface_t* s;
  Pixmap(int w, int h, uint32_t background = 0xffffffff) : s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)) {
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgba(cr, ((background >> 16) & 255) / 255.0, ((background >> 8) & 255) / 255.0,
                          (background & 255) / 255.0, (background >> 24) / 255.0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  explicit Pixmap(cairo_surface_t* adopt) : s(adopt) {}
  ~Pixmap() { cairo_surface_destroy(s); }
  Pixmap(const Pixmap&) = delete;
  Pixmap& operator=(const Pixmap&) = delete;
  int width() const { return cairo_image_surface_get_width(s); }
  int height() const { return cairo_image_surface_get_height(s); }
  uint32_t premultipliedAt(int x, int y) const {
    cairo_surface_flush(s);
    auto row = cairo_image_surface_get_data(s) + size_t(y) * cairo_image_surface_get_stride(s);
    return reinterpret_cast<const uint32_t*>(row)[x];
  }
  uint32_t at(int x, int y) const { return unpremultiply(premultipliedAt(x, y)); }
};

// Renders root (identity placement) over an opaque white w x h frame.
inline std::unique_ptr<Pixmap> renderScene(const DisplayObject& root, int w, int h, Renderer* renderer = nullptr) {
  auto px = std::make_unique<Pixmap>(w, h);
  Renderer local;
  (renderer ? *renderer : local).render(root, px->s, {});
  return px;
}

// A shape holding one filled rectangle.
inline std::shared_ptr<Shape> rectShape(double x, double y, double w, double h, uint32_t rgb, double alpha = 1) {
  auto s = std::make_shared<Shape>();
  s->graphics().beginFill(rgb, alpha);
  s->graphics().drawRect(x, y, w, h);
  s->graphics().endFill();
  return s;
}

// The largest per-channel difference of two colours.
inline int channelDistance(uint32_t a, uint32_t b) {
  int d = 0;
  for (int shift = 0; shift < 32; shift += 8)
    d = std::max(d, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
  return d;
}

// Compares two pictures of one size: pixels whose channels differ by more than `channelTolerance` count
// as differing; returns their fraction (1 when the sizes differ). Writes a diff picture (differing pixels
// red over a faded copy of `actual`) to diffPath when it is not empty.
inline double differingFraction(const Pixmap& actual, const Pixmap& expected, int channelTolerance,
                                const std::string& diffPath = {}) {
  if (actual.width() != expected.width() || actual.height() != expected.height()) return 1;
  Pixmap diff(actual.width(), actual.height());
  long differing = 0;
  for (int y = 0; y < actual.height(); ++y)
    for (int x = 0; x < actual.width(); ++x) {
      uint32_t a = actual.at(x, y), e = expected.at(x, y);
      bool bad = channelDistance(a, e) > channelTolerance;
      differing += bad;
      uint32_t faded = 0xff000000u | ((((a >> 16) & 255) / 4 + 191) << 16) | ((((a >> 8) & 255) / 4 + 191) << 8) |
                       ((a & 255) / 4 + 191);
      auto row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(diff.s) +
                                             size_t(y) * cairo_image_surface_get_stride(diff.s));
      row[x] = bad ? 0xffff0000u : faded;
    }
  cairo_surface_mark_dirty(diff.s);
  if (differing && !diffPath.empty()) cairo_surface_write_to_png(diff.s, diffPath.c_str());
  return double(differing) / (double(actual.width()) * actual.height());
}

// Directory of the test binary (inside the build tree), for pictures written on failure.
inline std::filesystem::path buildOutputDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::temp_directory_path() : exe.parent_path();
}

}  // namespace rt::testing
