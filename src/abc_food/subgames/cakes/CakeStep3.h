#pragma once
#include <memory>

#include <nlohmann/json.hpp>

#include "abc_food/subgames/cakes/CakeStepBase.h"
#include "controller/MovedItemCallback.h"
#include "runtime/events/Event.h"
#include "subgames/HomeDrag.h"

// Step 3 of the cake, on `step3`: the tin `productView2` rises; dragged and let go anywhere it flies to the
// oven; the tin inside (`productView`) shows and the `door` closes; a tap on the `switcher` lights the
// `fire` and counts five seconds down in `timeTxt` ("00:05" to "00:00", an "FX_TICK" per new second,
// "FX_TIME_OVER" at 0) while the baked look fades in; the door opens, the baked cake comes out and the step
// is done.
class CakeStep3 : public CakeStepBase {
 public:
  static constexpr rt::Point kOvenAt{990, 723};
  static constexpr double kBakeMs = 5000;
  static constexpr int kDoorOpenFrame = 11;  // frames 11..last close it, 1..10 open it
  static constexpr int kSwitchOff = 1, kSwitchOn = 3;
  static constexpr const char* FX_TICK = "FX_TICK";
  static constexpr const char* FX_TIME_OVER = "FX_TIME_OVER";

  explicit CakeStep3(std::shared_ptr<rt::MovieClip> view);

  void fadeIn() override;
  void fadeOut() override;
  void destroy() override;

  double timeLeft() const { return timeLeft_; }
  // "00:0" and the whole seconds left, rounded up.
  static std::string countdownText(double msLeft);

 private:
  void onTinIn();
  void onTinPress(rt::PointerEvent& e);
  void onTinRelease(MovedItemEvent& e);
  void onTinInOven();
  void onDoorClosing(rt::Event& e);
  void onSwitchTap(rt::PointerEvent& e);
  void onTick(nlohmann::json& payload);
  void onDoorOpening(rt::Event& e);
  void onCakeOut();
  void onFadedOut();
  void showTime();

  HomeDrag tinDrag_;
  double timeLeft_ = 0;
  int announced_ = 0;
  bool counting_ = false;
};
