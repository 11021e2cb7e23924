/*
 * Converts between points and angles on a circle; rotating a point also moves it onto the circle,
 * whatever its distance from the centre.
 */
#include "ui/Circle.h"

#include <cmath>

double Circle::getAngle(rt::Point p) const { return std::atan2(p.y - centerPt.y, p.x - centerPt.x); }

rt::Point Circle::getPosition(double angle) const {
  return {centerPt.x + radius * std::cos(angle), centerPt.y + radius * std::sin(angle)};
}

rt::Point Circle::getRotatedPosition(rt::Point p, double delta) const { return getPosition(getAngle(p) + delta); }
