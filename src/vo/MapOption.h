#pragma once
#include <memory>

#include "runtime/display/DisplayObject.h"
#include "vo/Eclipse.h"

// One piece of the map's ring: its view, its angle on the ellipse (radians, always within -PI..PI) and its
// depth `factor`, 1 at the front (PI/2), -1 at the back (-PI/2), 0 at both sides and linear in between.
// A moving option stands on the ellipse point of its angle, scaled from 0.36 at the back to 1.2 at the
// front; a static option (the earth) keeps its own place and scale and never turns. The view is held
// weakly: an option whose view is gone only keeps its numbers.
class MapOption {
 public:
  static constexpr double kMinScale = 0.3;   // share of the scale range below the back
  static constexpr double kScaleRange = 0.7;
  static constexpr double kScaleBoost = 1.2;

  // `angleDeg` in degrees; the option renders at once.
  MapOption(std::shared_ptr<rt::DisplayObject> view, double angleDeg, const Eclipse& eclipse, bool isStatic = false);

  bool isStatic() const { return static_; }
  void render();
  // Adds `delta` radians (nothing for a static option), brings the angle into range and renders.
  void move(double delta);

  double angle() const { return angle_; }
  double factor() const { return factor_; }
  std::shared_ptr<rt::DisplayObject> view() const { return view_.lock(); }

  // The angle within -PI..PI: above PI it loses 2PI, below -PI it gains 2PI (as often as needed); a value
  // that is not finite becomes 0.
  static double inRange(double angle);
  // The depth of an angle already in range.
  static double factorOf(double angle);
  // The scale of a moving option of that depth.
  static double scaleOf(double factor);

 private:
  std::weak_ptr<rt::DisplayObject> view_;
  double angle_;
  double factor_ = 0;
  Eclipse eclipse_;
  bool static_;
};
