#pragma once
#include "abc_food/ui/particleViews/ParticleView.h"
#include "runtime/display/MovieClip.h"

// A drop of the cake game's art (one drop shape per frame), softly blurred: at each reset it stops on a
// random frame and takes a blur of b px on both axes, b uniform in [MIN_BLUR, MAX_BLUR). The blurred look is
// rasterised once per reset, since a particle only moves, scales and fades.
class DropItem : public rt::MovieClip, public ParticleView {
 public:
  static constexpr double MIN_BLUR = 4, MAX_BLUR = 8;
  void reset() override;
};
