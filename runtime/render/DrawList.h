#pragma once
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/display/Geometry.h"

namespace rt {

// A rasterised piece of content: a premultiplied ARGB32 cairo image surface at device resolution.
// `key` identifies the content and `version` changes whenever its pixels change, so a GPU compositor can
// keep one texture per key and re-upload only on a new version.
struct Surface {
  cairo_surface_t* image = nullptr;
  uint64_t key = 0;
  uint64_t version = 0;
  int width = 0, height = 0;
  // What measureCoverage found (large rasters only): every pixel transparent (nothing to compose), and a
  // rectangle of surface pixels that are all opaque (empty when unknown), which hides what lies beneath.
  bool blank = false;
  Rect opaque;
  Surface() = default;
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  ~Surface() {
    if (image) cairo_surface_destroy(image);
  }
};

// One quad to compose: the surface's pixels mapped by `matrix` (surface pixels to device pixels), drawn
// over what is below with `alpha` and per-channel colour multipliers, limited to `clip` (device pixels).
struct DrawItem {
  std::shared_ptr<const Surface> surface;
  Matrix matrix;
  double alpha = 1;
  double redMul = 1, greenMul = 1, blueMul = 1;
  std::optional<Rect> clip;
};

using DrawList = std::vector<DrawItem>;

// Does the CPU compositor draw an item with this matrix as a copy on whole pixels (a plain translation)?
// Everything that predicts which pixels it paints asks this, so they agree with what it does.
inline bool composedOnWholePixels(const Matrix& m) {
  constexpr double kPixelSnap = 1e-6;
  return std::abs(m.a - 1) < kPixelSnap && std::abs(m.d - 1) < kPixelSnap && std::abs(m.b) < kPixelSnap &&
         std::abs(m.c) < kPixelSnap;
}

}  // namespace rt
