#pragma once
#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include "runtime/display/Geometry.h"

namespace rt {

// Vector drawing commands recorded for the rasteriser, in the classic drawing API: fills close their
// paths at endFill (or at the next beginFill / the end), strokes use round caps and joins.
// Colours are 0xRRGGBB with a separate alpha in 0..1. A fill of alpha 0 draws nothing but still hits.
class Graphics {
 public:
  struct LineStyle { double thickness; uint32_t color; double alpha; };  // thickness <= 0 or NaN: no stroke
  struct BeginFill { uint32_t color; double alpha; };
  struct EndFill {};
  struct MoveTo { double x, y; };
  struct LineTo { double x, y; };
  struct CurveTo { double cx, cy, x, y; };  // quadratic
  struct Rectangle { double x, y, w, h, ellipseW, ellipseH; };  // ellipse 0: square corners
  struct Ellipse { double x, y, w, h; };  // bounding box
  using Command = std::variant<LineStyle, BeginFill, EndFill, MoveTo, LineTo, CurveTo, Rectangle, Ellipse>;

  void lineStyle(double thickness = -1, uint32_t color = 0, double alpha = 1);
  void beginFill(uint32_t color, double alpha = 1);
  void endFill();
  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void curveTo(double cx, double cy, double x, double y);
  void drawRect(double x, double y, double w, double h);
  void drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH = -1);
  void drawCircle(double x, double y, double r);
  void drawEllipse(double x, double y, double w, double h);
  void clear();

  const std::vector<Command>& commands() const { return commands_; }
  bool empty() const { return commands_.empty(); }
  uint64_t version() const { return version_; }

  // Bounds of fills and strokes (strokes widened by half their thickness), in local space.
  Rect bounds() const;
  // Exact hit: inside a fill (transparent ones included) or on a stroke.
  bool hitTest(Point p) const;

  // Called after every change (the owner bumps its content version).
  std::function<void()> onChange;

 private:
  void push(Command c);
  std::vector<Command> commands_;
  uint64_t version_ = 0;
};

}  // namespace rt
