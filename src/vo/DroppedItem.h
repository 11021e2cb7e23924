#pragma once
#include <memory>

#include <nlohmann/json.hpp>

#include "runtime/display/DisplayObject.h"

// Moves one display object by a speed (design px per ms) and an acceleration (px per ms²) per axis, advanced
// by the frame clock's dt: tossed cards, falling fruit, vegetables running off. A vertical speed is capped
// at 2 px/ms in the direction of a vertical acceleration, so a fall never outruns the eye; the horizontal
// speed is never capped. The view is held weakly: once it is gone, tick moves nothing.
class DroppedItem {
 public:
  static constexpr double kMaxFallSpeed = 2;
  static constexpr double kMinAcceleration = 0.0001;  // below this no cap applies
  static constexpr double kMinSpeed = 0.001;          // below this an axis counts as still

  explicit DroppedItem(const std::shared_ptr<rt::DisplayObject>& view) : view(view) {}

  void setXSpeed(double speed, double acceleration = 0);
  void setYSpeed(double speed, double acceleration = 0);
  bool hasXSpeed() const;
  bool hasYSpeed() const;
  // Advances by the payload's "dt" (ms) of a "Ticker" broadcast; a payload without a usable dt moves nothing.
  void tick(const nlohmann::json& payload);
  void tick(double dt);

  double xSpeed() const { return vx_; }
  double ySpeed() const { return vy_; }

  std::weak_ptr<rt::DisplayObject> view;

 private:
  double vx_ = 0, ax_ = 0, vy_ = 0, ay_ = 0;
};
