/*
 * Turns an angle on the ring into a place and a size. The angle is brought into range first,
 * because factorOf folds only once; it then gives the ellipse point and the depth, and the depth
 * gives the scale. move() changes the angle and leaves the drawing to render().
 */
#include "vo/MapOption.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double kPi = std::numbers::pi;
}

MapOption::MapOption(std::shared_ptr<rt::DisplayObject> view, double angleDeg, const Eclipse& eclipse, bool isStatic)
    : view_(view), angle_(inRange(angleDeg * kPi / 180)), eclipse_(eclipse), static_(isStatic) {
  render();
}

double MapOption::inRange(double angle) {
  if (!std::isfinite(angle)) return 0;  // a broken turn must not leave the ring
  while (angle > kPi) angle -= 2 * kPi;
  while (angle < -kPi) angle += 2 * kPi;
  return angle;
}

double MapOption::factorOf(double angle) {
  double f = angle / (kPi / 2);
  // Folds the back quarters: -3PI/4 gives f = -1.5, which becomes -0.5; PI gives 2, which becomes
  // 0.
  if (f < -1) f = -2 - f;
  if (f > 1) f = 2 - f;
  return f;
}

// At the sides the depth is 0: (0.5 * 0.7 + 0.3) * 1.2 = 0.78.
double MapOption::scaleOf(double factor) { return ((factor + 1) / 2 * kScaleRange + kMinScale) * kScaleBoost; }

void MapOption::render() {
  factor_ = factorOf(angle_);
  // The depth is already set here, so a static option still reports one although its view is left
  // alone.
  if (static_) return;
  auto v = view_.lock();
  if (!v) return;
  rt::Point p = eclipse_.getPosition(angle_);
  v->setPosition(p.x, p.y);
  v->setScale(scaleOf(factor_));
}

void MapOption::move(double delta) {
  if (static_) return;
  angle_ = inRange(angle_ + delta);
  render();
}
