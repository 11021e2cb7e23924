#pragma once
#include "runtime/display/MovieClip.h"
#include "ui/FitOnStage.h"

// The holder of the brand intro (its child `loading`, a QuillmereLoading2_5). While on the stage it draws the
// intro in design coordinates whose origin is the top-left corner of the centred 1920 x 1080 design frame:
// scale = `scale`, x = xOffset + 215 x scale, y = yOffset + 180 x scale of ScreenSolution, again on every
// "RESIZE".
class Loading : public rt::MovieClip {
 public:
  Loading();

 private:
  void layout();
  FitOnStage fit_;
};
