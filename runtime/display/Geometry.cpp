/*
 * Supplies the rectangle and affine matrix arithmetic behind bounds, clipping and coordinate
 * conversion.
 */
#include "runtime/display/Geometry.h"

#include <numbers>

namespace rt {

Rect Rect::unite(const Rect& o) const {
  if (empty()) return o;
  if (o.empty()) return *this;
  double l = std::min(x, o.x), t = std::min(y, o.y);
  return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
}

Rect Rect::intersect(const Rect& o) const {
  double l = std::max(x, o.x), t = std::max(y, o.y);
  double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
  // Rectangles that merely touch, such as 0..10 and 10..20, count as not overlapping.
  if (r <= l || b <= t) return {};
  return {l, t, r - l, b - t};
}

Matrix Matrix::compose(double x, double y, double sx, double sy, double degrees) {
  double rad = degrees * std::numbers::pi / 180.0;
  double cs = std::cos(rad), sn = std::sin(rad);
  // For whole turns the computed sine can be a tiny non-zero value; exact values keep unrotated
  // matrices free of skew.
  if (std::fmod(degrees, 360.0) == 0) {
    cs = 1;
    sn = 0;
  }
  return {sx * cs, sx * sn, -sy * sn, sy * cs, x, y};
}

Rect Matrix::apply(const Rect& r) const {
  // Rotation can make any corner the extreme one: (0, 0, 10, 20) turned by 90 degrees becomes
  // (-20, 0, 20, 10).
  Point p[4] = {apply(Point{r.x, r.y}), apply(Point{r.right(), r.y}), apply(Point{r.x, r.bottom()}),
                apply(Point{r.right(), r.bottom()})};
  double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
  for (auto& q : p) {
    l = std::min(l, q.x);
    t = std::min(t, q.y);
    rr = std::max(rr, q.x);
    bb = std::max(bb, q.y);
  }
  return {l, t, rr - l, bb - t};
}

Matrix Matrix::inverted() const {
  double det = a * d - b * c;
  if (std::abs(det) <= 1e-12) return {};
  double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // Undoes the translation in inverted space: scale 2 with tx 10 gives scale 0.5 with tx -5.
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace rt
