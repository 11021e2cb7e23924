/*
 * Projects finger moves onto a straight line: the direction to the end is taken afresh from the
 * progress point, tested against the finger's direction, then used to advance `startPoint`.
 */
#include "abc_food/subgames/linegames/FollowLineVo.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double kDegrees = 180 / std::numbers::pi;
}  // namespace

FollowLineVo::FollowLineVo(rt::Point first, rt::Point end) : startPoint(first), targetPt(end) {}

bool FollowLineVo::isFollowed(rt::Graphics& g, rt::Point finger, rt::DisplayObject& arrow) {
  if (isComplete) return false;
  double d = std::atan2(targetPt.y - startPoint.y, targetPt.x - startPoint.x);
  double s = std::hypot(finger.x - startPoint.x, finger.y - startPoint.y);
  if (s > 0) {
    double diff = std::abs(std::atan2(finger.y - startPoint.y, finger.x - startPoint.x) - d);
    // Takes the short way round: 170 and -170 degrees differ by 20, not 340.
    if (diff > std::numbers::pi) diff = 2 * std::numbers::pi - diff;
    if (diff * kDegrees > LIMIT) return false;
  }
  double remaining = std::hypot(targetPt.x - startPoint.x, targetPt.y - startPoint.y);
  g.moveTo(startPoint.x, startPoint.y);
  if (s >= remaining) {
    isComplete = true;
    startPoint = targetPt;
  } else {
    // A finger 30 px ahead and 40 px aside is 50 px away, so progress grows by 50.
    startPoint = {startPoint.x + s * std::cos(d), startPoint.y + s * std::sin(d)};
  }
  g.lineTo(startPoint.x, startPoint.y);
  arrow.setRotation(d * kDegrees);
  return true;
}
