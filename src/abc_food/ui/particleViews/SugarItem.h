#pragma once
#include "abc_food/ui/particleViews/ParticleView.h"
#include "runtime/display/Shape.h"

// A grain of sugar: an opaque white circle of radius 5 around its origin.
class SugarItem : public rt::Shape, public ParticleView {
 public:
  static constexpr double RADIUS = 5;
  SugarItem();
  void reset() override {}
};
