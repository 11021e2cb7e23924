#pragma once
#include <memory>
#include <optional>

#include "runtime/display/DisplayObject.h"

// One particle: its view moved with a speed and a constant acceleration, its alpha and scale ramped over its
// life, then an optional fade from alpha 1 to 0 over `fadeOut` ms. tick(dt) advances it by dt ms; it is over
// once its life and fade are spent, or at once when it leaves a bound in the direction it moves (a bound
// that is absent never ends it).
class Particle {
 public:
  struct Bounds {
    std::optional<double> minX, minY, maxX, maxY;
  };

  // `angle` in radians (0 along +x, pi/2 down the screen), `speed` px/s, `gravity` px/s^2, `life` ms (whole
  // ms, a negative life counts as 0).
  Particle(std::shared_ptr<rt::DisplayObject> view, double angle, double speed, rt::Point gravity, double life,
           double startAlpha, double endAlpha, double startScale, double endScale, double fadeOut, Bounds bounds);

  void tick(double dt);
  bool isOver() const { return over_; }

  std::shared_ptr<rt::DisplayObject> view;

 private:
  double vx_, vy_, ax_, ay_;
  double life_, lived_ = 0;
  bool over_ = false;
  double alpha_, alphaRate_;
  double scale_, scaleRate_;
  double fadeOut_, fadeLeft_;
  Bounds bounds_;
};
