/*
 * Records vector drawing as a list of commands and answers geometry questions about it through
 * cairo. Each change bumps a version and then notifies the owner. Bounds and hit tests resolve the
 * commands into fill and stroke operations on every call and replay the paths on one shared
 * scratch context.
 */
#include "runtime/display/Graphics.h"

#include <cairo.h>

#include <cmath>

#include "runtime/render/VectorPath.h"

namespace rt {

namespace {

// A scratch cairo context for geometry queries (bounds, hit tests); nothing is drawn on it.
cairo_t* scratchContext() {
  // One pixel is enough, because cairo's extents and hit queries ignore the surface size and
  // clipping.
  static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  static cairo_t* cr = cairo_create(surface);
  // State left by the previous query is reset, and the identity matrix makes cairo's coordinates
  // equal local ones.
  cairo_identity_matrix(cr);
  cairo_new_path(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  return cr;
}

}  // namespace

void Graphics::push(Command c) {
  commands_.push_back(std::move(c));
  // Bumped before the callback, so a listener already sees the new version.
  ++version_;
  if (onChange) onChange();
}

void Graphics::lineStyle(double thickness, uint32_t color, double alpha) { push(LineStyle{thickness, color, alpha}); }
void Graphics::beginFill(uint32_t color, double alpha) { push(BeginFill{color, alpha}); }
void Graphics::endFill() { push(EndFill{}); }
void Graphics::moveTo(double x, double y) { push(MoveTo{x, y}); }
void Graphics::lineTo(double x, double y) { push(LineTo{x, y}); }
void Graphics::curveTo(double cx, double cy, double x, double y) { push(CurveTo{cx, cy, x, y}); }
void Graphics::drawRect(double x, double y, double w, double h) { push(Rectangle{x, y, w, h, 0, 0}); }
void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
  // A negative corner height means the same as the corner width.
  push(Rectangle{x, y, w, h, ew, eh < 0 ? ew : eh});
}
// Stored as its bounding box: centre (50, 50) with radius 10 becomes (40, 40, 20, 20).
void Graphics::drawCircle(double x, double y, double r) { push(Ellipse{x - r, y - r, 2 * r, 2 * r}); }
void Graphics::drawEllipse(double x, double y, double w, double h) { push(Ellipse{x, y, w, h}); }
void Graphics::clear() {
  commands_.clear();
  ++version_;
  if (onChange) onChange();
}

Rect Graphics::bounds() const {
  Rect out;
  cairo_t* cr = scratchContext();
  for (auto& op : resolveGraphics(*this)) {
    cairo_new_path(cr);
    appendPath(cr, op.path);
    double x1, y1, x2, y2;
    if (op.fill) {
      cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    } else {
      cairo_set_line_width(cr, op.thickness);
      // Includes the line width, so a thick line reaches beyond its points.
      cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
    }
    // A degenerate (zero-width) fill still has a place; keep it as a hairline box.
    Rect r{x1, y1, std::max(x2 - x1, 1e-9), std::max(y2 - y1, 1e-9)};
    // The 1e-9 minimum matters because unite() drops boxes of zero width or height: a flat fill
    // from (0, 5) to (10, 5) keeps its place. Cairo reports all zeros for an empty path, so that
    // result is skipped when the path has fewer than two entries.
    if (x2 >= x1 && y2 >= y1 && !(x1 == 0 && x2 == 0 && y1 == 0 && y2 == 0 && op.path.size() < 2)) out = out.unite(r);
  }
  cairo_new_path(cr);
  return out;
}

// One matching operation is enough. Under the even-odd rule, a point inside two nested outlines of
// the same fill lies in a hole and misses.
bool Graphics::hitTest(Point p) const {
  cairo_t* cr = scratchContext();
  bool hit = false;
  for (auto& op : resolveGraphics(*this)) {
    cairo_new_path(cr);
    appendPath(cr, op.path);
    if (op.fill) {
      hit = cairo_in_fill(cr, p.x, p.y);
    } else {
      cairo_set_line_width(cr, op.thickness);
      hit = cairo_in_stroke(cr, p.x, p.y);
    }
    if (hit) break;
  }
  cairo_new_path(cr);
  return hit;
}

}  // namespace rt
