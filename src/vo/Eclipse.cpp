/*
 * Finds a point on an upright ellipse; angle 0 gives its rightmost point.
 */
#include "vo/Eclipse.h"

#include <cmath>

rt::Point Eclipse::getPosition(double angle) const {
  return {center.x + halfA * std::cos(angle), center.y + halfB * std::sin(angle)};
}
