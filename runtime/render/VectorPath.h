#pragma once
#include <cairo.h>

#include <cstdint>
#include <vector>

#include "runtime/display/Geometry.h"
#include "runtime/display/Graphics.h"

namespace rt {

// Graphics commands resolved into paint operations in drawing order: each fill is painted (even-odd) before
// the strokes drawn while it was open; a stroke joins consecutive segments of one line style.
struct PathOp {
  enum Kind { Move, Line, Cubic, Close } kind;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
};

struct PaintOp {
  bool fill;  // else a stroke
  uint32_t color;
  double alpha;
  double thickness;  // strokes only
  std::vector<PathOp> path;
};

std::vector<PaintOp> resolveGraphics(const Graphics& g);
void appendPath(cairo_t* cr, const std::vector<PathOp>& path);
// Paints the operations into cr (in cr's current transform), alpha multiplied by `alpha`.
void paintGraphics(cairo_t* cr, const std::vector<PaintOp>& ops, double alpha = 1);

}  // namespace rt
