#pragma once
#include "runtime/display/MovieClip.h"

// The first picture of the run, shown while the shell waits for the ad configuration and the splash. Its
// art has `bg` and `title` (a logo centred on its origin). While on the stage, and again after every stage
// resize, the clip sits at (0, 0), `bg` is stretched over the whole stage in device pixels and `title` is
// scaled by stage width x 0.75 / 1050 and centred on the stage.
class LaunchScreen : public rt::MovieClip {
 public:
  static constexpr double kTitleShare = 0.75;     // of the stage width
  static constexpr double kTitleDesignWidth = 1050;

  LaunchScreen();

 private:
  void onAdded();
  void onRemoved();
  void layout();
  rt::Stage* listening_ = nullptr;
  std::weak_ptr<rt::Object> listeningLife_;
};
