#pragma once
#include "runtime/display/Geometry.h"

// An ellipse with full axes `a` (horizontal) and `b` (vertical) around `center`, on which the map's islands
// move. Angles are in radians and grow clockwise on the screen (y points down), so PI/2 is the bottom.
class Eclipse {
 public:
  Eclipse(rt::Point center, double a, double b) : center(center), a(a), b(b), halfA(a / 2), halfB(b / 2) {}

  // (center x + a/2 cos angle, center y + b/2 sin angle).
  rt::Point getPosition(double angle) const;

  rt::Point center;
  double a, b;
  double halfA, halfB;
};
