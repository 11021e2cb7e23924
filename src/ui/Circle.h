#pragma once
#include "runtime/display/Geometry.h"

// The path of a selection carousel: a circle in page coordinates. Angles are in radians as the two-argument
// arc tangent gives them (0 to the right, -PI/2 straight up from the centre).
class Circle {
 public:
  Circle(rt::Point centre, double radius) : centerPt(centre), radius(radius) {}

  // The angle of the point seen from the centre, atan2(dy, dx).
  double getAngle(rt::Point p) const;
  // centre + radius * (cos angle, sin angle).
  rt::Point getPosition(double angle) const;
  // The position at the point's angle + delta.
  rt::Point getRotatedPosition(rt::Point p, double delta) const;

  rt::Point centerPt;
  double radius;
};
