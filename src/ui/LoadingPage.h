#pragma once
#include <memory>

#include "runtime/display/MovieClip.h"
#include "ui/FitOnStage.h"

// The curtain that plays over the screen while a page loads its art behind it. One instance (getInstance,
// built from the main package's "LoadingPage" symbol on first use). Stopped and hidden until the first show;
// while on the stage it sits on the page canvas (scale, xOffset, yOffset of ScreenSolution, again on every
// "RESIZE"). show() makes it visible and plays it from frame 1, also when it is playing already; on its
// last frame it stops and sends the plain (not bubbling) COMPLETE once per run through, then rests there,
// showing nothing, until the next show(). Listeners register on the instance right after show() and remove
// themselves in their handler.
class LoadingPage : public rt::MovieClip {
 public:
  static std::shared_ptr<LoadingPage> getInstance();

  LoadingPage();
  void show();

 private:
  void onLastFrame();
  void layout();
  FitOnStage fit_;
};
