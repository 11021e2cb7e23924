/*
 * Advances the speed first and then the position, so each tick moves the view at the speed reached
 * at its end.
 */
#include "vo/DroppedItem.h"

#include <algorithm>
#include <cmath>

#include "controller/TickerDt.h"

void DroppedItem::setXSpeed(double speed, double acceleration) {
  vx_ = speed;
  ax_ = acceleration;
}

void DroppedItem::setYSpeed(double speed, double acceleration) {
  vy_ = speed;
  ay_ = acceleration;
}

bool DroppedItem::hasXSpeed() const { return std::abs(vx_) > kMinSpeed; }
bool DroppedItem::hasYSpeed() const { return std::abs(vy_) > kMinSpeed; }

void DroppedItem::tick(const nlohmann::json& payload) { tick(tickerDt(payload)); }

void DroppedItem::tick(double dt) {
  // A NaN or infinite dt would stay in the speeds for all later ticks.
  if (!std::isfinite(dt) || dt <= 0) return;
  vx_ += dt * ax_;
  vy_ += dt * ay_;
  // Caps one direction only: with ay_ 0.01 and dt 16, a vy_ of 1.9 becomes 2.06 and is cut to 2,
  // while an upward -3 becomes -2.84 and stays.
  if (std::abs(ay_) > kMinAcceleration) vy_ = ay_ > 0 ? std::min(vy_, kMaxFallSpeed) : std::max(vy_, -kMaxFallSpeed);
  if (auto v = view.lock()) {
    v->setX(v->x() + vx_ * dt);
    v->setY(v->y() + vy_ * dt);
  }
}
