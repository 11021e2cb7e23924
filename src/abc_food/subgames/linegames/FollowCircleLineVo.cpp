/*
 * Follows a finger round a circle in polar angles about `centerPt`: the angles of progress point,
 * finger and end decide whether a move counts and how far it goes. An accepted move draws its arc
 * on `g`, turns `arrow` and stores the new progress in `startPoint`, where the next move begins.
 */
#include "abc_food/subgames/linegames/FollowCircleLineVo.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double toRadians(double degrees) { return degrees * kPi / 180; }
constexpr double toDegrees(double radians) { return radians * 180 / kPi; }

double angleOf(rt::Point p, rt::Point centre) { return std::atan2(p.y - centre.y, p.x - centre.x); }

}  // namespace

bool FollowCircleLineVo::isFollowed(rt::Graphics& g, rt::Point finger, rt::DisplayObject& arrow) {
  if (isComplete) return false;
  double a = angleOf(startPoint, centerPt);
  double f = angleOf(finger, centerPt);
  double e = angleOf(targetPt, centerPt);
  double distance = std::hypot(finger.x - centerPt.x, finger.y - centerPt.y);
  if (std::abs(distance - radius) > kRadiusTolerance) return false;

  double limit = toRadians(LIMIT);
  double k = f - a;
  if (isClock) {
    // atan2 jumps at +-180 degrees: from 170 to -175 the raw difference is -345, which becomes a
    // step of 15.
    if (k < -kPi) k += 2 * kPi;
    if (k < 0 || k > limit) return false;
  } else {
    if (k > kPi) k -= 2 * kPi;
    if (k > 0 || k < -limit) return false;
  }
  double r = e - f;
  double across = toRadians(kAcrossLine);
  bool complete = isClock ? ((r > -limit && r < 0) || r > across) : ((r > 0 && r < limit) || r < -across);
  if (complete) {
    isComplete = true;
    // The step ends at the target, not at the finger, so the arc never overshoots.
    k = e - a;
    if (k > kPi) k -= 2 * kPi;
    if (k < -kPi) k += 2 * kPi;
  }

  g.moveTo(startPoint.x, startPoint.y);
  // Vertices every degree toward a + k, the last one exactly at a + k.
  double step = toRadians(kVertexStep);
  // A step of 2.5 degrees gives 3 vertices (1, 2, 2.5); the 1e-9 keeps rounding noise from adding
  // one to a whole number.
  int steps = int(std::ceil(std::abs(k) / step - 1e-9));
  double angle = a;
  for (int i = 1; i <= steps; ++i) {
    angle = i == steps ? a + k : a + (k < 0 ? -step : step) * i;
    g.lineTo(centerPt.x + radius * std::cos(angle), centerPt.y + radius * std::sin(angle));
  }
  arrow.setRotation(toDegrees(angle) + 90);
  startPoint = {centerPt.x + radius * std::cos(angle), centerPt.y + radius * std::sin(angle)};
  return true;
}
