#pragma once
#include <memory>

#include "controller/ScreenSolution.h"
#include "runtime/display/DisplayObject.h"

// Keeps one heads-up object pinned to a screen edge at the scaled size. The target's position in its parent
// and its own scale when the AutoResize is made are its design position and base scale. On each "RESIZE" the
// target is scaled by the fit's `scale` and placed, per axis: TYPE_AUTO moves it proportionally with the
// stage; TYPE_RELATIVE keeps its design distance from the anchor line (design coordinate rX or rY: 0 is
// the left or top edge, 1920 the right edge, 1080 the bottom edge), scaled by `scale`.
// It starts pinning once the target is on the stage and stops for good when the target leaves it or at
// destroy(). The target is held weakly; the caller owns the AutoResize.
class AutoResize : public rt::Object {
 public:
  static constexpr int TYPE_AUTO = 1;
  static constexpr int TYPE_RELATIVE = 2;

  explicit AutoResize(const std::shared_ptr<rt::DisplayObject>& target,
                      ScreenSolution& screen = ScreenSolution::getInstance());
  ~AutoResize() override;

  // An unknown type is reported and the axis stays as it was.
  void setXPolicy(int type, double anchor = 0);
  void setYPolicy(int type, double anchor = 0);
  // Re-scales and re-places the target; nothing when it is gone or has no parent.
  void update();
  // Stops listening and forgets the target; a second call does nothing.
  void destroy();

  double sX = 0, sY = 0;
  double rX = 0, rY = 0;

 private:
  void start();
  bool setPolicy(int type, int& policy, const char* axis);
  // The fit, unless it is gone.
  ScreenSolution* screen() const { return screenLife_.expired() ? nullptr : screen_; }
  std::weak_ptr<rt::DisplayObject> target_;
  ScreenSolution* screen_;
  std::weak_ptr<const void> screenLife_;
  double baseScaleX_ = 1, baseScaleY_ = 1;
  int xPolicy_ = TYPE_AUTO, yPolicy_ = TYPE_AUTO;
  bool started_ = false;
  bool destroyed_ = false;
};
