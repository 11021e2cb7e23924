/*
 * Turns a list of drawing commands into fill and stroke operations and paints them with cairo.
 * resolveGraphics() feeds each command to a Resolver, which builds a fill path and a stroke path
 * side by side from the same segments and moves them to its output whenever a style, fill or
 * subpath change ends them. paintGraphics() then replays the finished operations in order, so the
 * resolving step needs no cairo context.
 */
#include "runtime/render/VectorPath.h"

#include <cmath>
#include <optional>

namespace rt {

namespace {

constexpr double kKappa = 0.5522847498307936;  // cubic control distance of a quarter circle

// Four quarter arcs from the rightmost point, through the largest y first. For x 0, y 0, w 100, h
// 50 the radii are 50 and 25, the path starts at (100, 25) and the control distances are about
// 27.6 and 13.8.
void ellipsePath(std::vector<PathOp>& p, double x, double y, double w, double h) {
  double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry, kx = rx * kKappa, ky = ry * kKappa;
  p.push_back({PathOp::Move, cx + rx, cy});
  p.push_back({PathOp::Cubic, cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry});
  p.push_back({PathOp::Cubic, cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy});
  p.push_back({PathOp::Cubic, cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry});
  p.push_back({PathOp::Cubic, cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy});
  p.push_back({PathOp::Close});
}

void rectPath(std::vector<PathOp>& p, const Graphics::Rectangle& r) {
  // ellipseW and ellipseH are full corner sizes, so they are halved, then capped at half the side
  // to keep opposite corners from overlapping: w 100 with ellipseW 300 gives a radius of 50.
  double rx = std::min(std::abs(r.ellipseW) / 2, std::abs(r.w) / 2);
  double ry = std::min(std::abs(r.ellipseH) / 2, std::abs(r.h) / 2);
  double x = r.x, y = r.y, w = r.w, h = r.h;
  // A zero radius on either axis makes square corners, even if the other is positive.
  if (rx <= 0 || ry <= 0) {
    p.push_back({PathOp::Move, x, y});
    p.push_back({PathOp::Line, x + w, y});
    p.push_back({PathOp::Line, x + w, y + h});
    p.push_back({PathOp::Line, x, y + h});
    p.push_back({PathOp::Close});
    return;
  }
  double kx = rx * kKappa, ky = ry * kKappa;
  p.push_back({PathOp::Move, x + rx, y});
  p.push_back({PathOp::Line, x + w - rx, y});
  p.push_back({PathOp::Cubic, x + w - rx + kx, y, x + w, y + ry - ky, x + w, y + ry});
  p.push_back({PathOp::Line, x + w, y + h - ry});
  p.push_back({PathOp::Cubic, x + w, y + h - ry + ky, x + w - rx + kx, y + h, x + w - rx, y + h});
  p.push_back({PathOp::Line, x + rx, y + h});
  p.push_back({PathOp::Cubic, x + rx - kx, y + h, x, y + h - ry + ky, x, y + h - ry});
  p.push_back({PathOp::Line, x, y + ry});
  p.push_back({PathOp::Cubic, x, y + ry - ky, x + rx - kx, y, x + rx, y});
  p.push_back({PathOp::Close});
}

// Visitor holding the state between commands. Each flush must run before the state it reads is
// replaced, since `line` and `fill` supply the colours of the paths gathered so far.
struct Resolver {
  std::vector<PaintOp> out;
  std::optional<Graphics::BeginFill> fill;
  std::vector<PathOp> fillPath;
  std::vector<PaintOp> pendingStrokes;  // strokes drawn while a fill is open: painted after it
  std::optional<Graphics::LineStyle> line;
  std::vector<PathOp> strokePath;
  Point pen{0, 0};
  Point subpathStart{0, 0};

  bool stroking() const { return line && line->thickness > 0 && !std::isnan(line->thickness); }

  // A path of one operation is just its starting Move and is dropped, as after two MoveTo in a
  // row. The clear() also resets the vector after it was moved from.
  void flushStroke() {
    if (strokePath.size() > 1 && stroking()) {
      PaintOp op{false, line->color, line->alpha, line->thickness, std::move(strokePath)};
      (fill ? pendingStrokes : out).push_back(std::move(op));
    }
    strokePath.clear();
  }
  void flushFill() {
    // Runs while `fill` is still set, so the last stroke joins pendingStrokes and lands after the
    // fill instead of under it.
    flushStroke();
    if (fill && !fillPath.empty()) out.push_back({true, fill->color, fill->alpha, 0, std::move(fillPath)});
    fillPath.clear();
    for (auto& s : pendingStrokes) out.push_back(std::move(s));
    pendingStrokes.clear();
  }
  void segment(const PathOp& op) {
    if (fill) {
      // A path that has no start yet begins at the pen, so a LineTo as the very first command
      // draws from (0, 0).
      if (fillPath.empty()) fillPath.push_back({PathOp::Move, pen.x, pen.y});
      fillPath.push_back(op);
    }
    if (stroking()) {
      if (strokePath.empty()) strokePath.push_back({PathOp::Move, pen.x, pen.y});
      strokePath.push_back(op);
    }
  }
  // The shape becomes a stroke operation of its own but joins the open fill's path. With the
  // even-odd rule, a circle inside a rectangle in one fill therefore leaves a hole.
  void closedShape(std::vector<PathOp> shape) {
    flushStroke();
    if (fill) fillPath.insert(fillPath.end(), shape.begin(), shape.end());
    if (stroking()) {
      strokePath = std::move(shape);
      flushStroke();
    }
  }

  void operator()(const Graphics::LineStyle& s) {
    flushStroke();
    line = s;
    if (stroking()) strokePath.push_back({PathOp::Move, pen.x, pen.y});
  }
  // Ends a fill that is still open, so fills can follow each other without an EndFill between
  // them.
  void operator()(const Graphics::BeginFill& f) {
    flushFill();
    fill = f;
  }
  void operator()(const Graphics::EndFill&) {
    flushFill();
    fill.reset();
  }
  void operator()(const Graphics::MoveTo& m) {
    // Each MoveTo splits the strokes into separate operations, while the fill only gains another
    // subpath.
    flushStroke();
    pen = subpathStart = {m.x, m.y};
    if (fill) fillPath.push_back({PathOp::Move, m.x, m.y});
    if (stroking()) strokePath.push_back({PathOp::Move, m.x, m.y});
  }
  void operator()(const Graphics::LineTo& l) {
    segment({PathOp::Line, l.x, l.y});
    pen = {l.x, l.y};
  }
  // From pen (0, 0) with control (30, 60) and end (60, 0), the cubic controls are (20, 40) and
  // (40, 40). The pen moves only after segment(), which may still need the old position as a
  // start.
  void operator()(const Graphics::CurveTo& c) {
    // Quadratic to cubic: control points at 2/3 towards the quadratic control.
    PathOp op{PathOp::Cubic,
              pen.x + 2.0 / 3 * (c.cx - pen.x), pen.y + 2.0 / 3 * (c.cy - pen.y),
              c.x + 2.0 / 3 * (c.cx - c.x),     c.y + 2.0 / 3 * (c.cy - c.y), c.x, c.y};
    segment(op);
    pen = {c.x, c.y};
  }
  void operator()(const Graphics::Rectangle& r) {
    std::vector<PathOp> p;
    rectPath(p, r);
    closedShape(std::move(p));
  }
  void operator()(const Graphics::Ellipse& e) {
    std::vector<PathOp> p;
    ellipsePath(p, e.x, e.y, e.w, e.h);
    closedShape(std::move(p));
  }
};

}  // namespace

std::vector<PaintOp> resolveGraphics(const Graphics& g) {
  Resolver r;
  for (auto& c : g.commands()) std::visit(r, c);
  // Emits a fill left open and any trailing stroke, which would otherwise be lost.
  r.flushFill();
  return std::move(r.out);
}

void appendPath(cairo_t* cr, const std::vector<PathOp>& path) {
  for (auto& op : path) {
    switch (op.kind) {
      case PathOp::Move: cairo_move_to(cr, op.x1, op.y1); break;
      case PathOp::Line: cairo_line_to(cr, op.x1, op.y1); break;
      case PathOp::Cubic: cairo_curve_to(cr, op.x1, op.y1, op.x2, op.y2, op.x3, op.y3); break;
      case PathOp::Close: cairo_close_path(cr); break;
    }
  }
}

void paintGraphics(cairo_t* cr, const std::vector<PaintOp>& ops, double alpha) {
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  for (auto& op : ops) {
    // Keeps a path already in cr from joining the first operation.
    cairo_new_path(cr);
    appendPath(cr, op.path);
    // Colour is read as 0xRRGGBB and higher bits are ignored: 0xFF8000 gives 1, about 0.502 and 0.
    cairo_set_source_rgba(cr, ((op.color >> 16) & 255) / 255.0, ((op.color >> 8) & 255) / 255.0,
                          (op.color & 255) / 255.0, op.alpha * alpha);
    if (op.fill) {
      cairo_fill(cr);
    } else {
      cairo_set_line_width(cr, op.thickness);
      cairo_stroke(cr);
    }
  }
  cairo_restore(cr);
}

}  // namespace rt
