#pragma once
#include "runtime/display/MovieClip.h"

namespace rt {

// The engine's demo scene (package "demo"): a button that shows its "down" look while pressed, bounces
// when tapped and counts the taps in the scene's "count" text. It exercises input, timelines, tweens and
// text on a real window or headless; registerDemoClasses() links the class "DemoButton".
class DemoButton : public MovieClip {
 public:
  DemoButton();
  int taps() const { return taps_; }

 private:
  void onPress();
  void onRelease();
  void onTap();
  int taps_ = 0;
};

void registerDemoClasses();

}  // namespace rt
