#pragma once
#include <algorithm>
#include <cmath>
#include <limits>

namespace rt {

struct Point {
  double x = 0, y = 0;
};

// An axis-aligned rectangle; an empty rectangle (width or height <= 0) is the neutral element of unite().
struct Rect {
  double x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  double right() const { return x + width; }
  double bottom() const { return y + height; }
  bool contains(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }
  bool contains(const Rect& r) const { return r.x >= x && r.y >= y && r.right() <= right() && r.bottom() <= bottom(); }
  Rect unite(const Rect& o) const;
  Rect intersect(const Rect& o) const;
  bool operator==(const Rect&) const = default;
};

// Affine matrix: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  // translate(x, y) * rotate(degrees) * scale(sx, sy), the transform of a display object.
  static Matrix compose(double x, double y, double sx, double sy, double degrees);

  // (this * o): apply o first, then this.
  Matrix operator*(const Matrix& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Point applyVector(Point p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
  // Bounding box of the transformed rectangle.
  Rect apply(const Rect& r) const;
  // The inverse, or identity when the matrix is singular (a zero scale).
  Matrix inverted() const;
  bool invertible() const { return std::abs(a * d - b * c) > 1e-12; }
  bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
  bool operator==(const Matrix&) const = default;
};

}  // namespace rt
