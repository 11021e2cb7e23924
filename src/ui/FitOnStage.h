#pragma once
#include <functional>

#include "runtime/display/DisplayObject.h"
#include "runtime/events/Object.h"

// Keeps a page laid out to the stage fit while it is on the stage: `layout` runs when the page joins the
// stage and after every "RESIZE" of ScreenSolution until it leaves; it joins again with the page. The page
// owns the FitOnStage (a member), so nothing outlives either.
class FitOnStage : public rt::Object {
 public:
  FitOnStage(rt::DisplayObject& page, std::function<void()> layout);
  ~FitOnStage() override;
  FitOnStage(const FitOnStage&) = delete;
  FitOnStage& operator=(const FitOnStage&) = delete;

 private:
  void onAdded();
  void onRemoved();
  void onResize();
  std::function<void()> layout_;
  bool following_ = false;
};
