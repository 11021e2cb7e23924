/*
 * Moves the tin through the oven as a chain of callbacks: tweens carry it in and out, frame
 * listeners wait for the door, and a ticker listener runs the countdown between them. Two clips
 * stand for the same tin, one outside and one inside the oven, and they are swapped by visibility
 * while the door is open. The time left drives both the text and the baked look, so the two stay
 * in step.
 */
#include "abc_food/subgames/cakes/CakeStep3.h"

#include <cmath>

#include "MouseTouch.h"
#include "controller/TickerDt.h"
#include "controller/sound/SoundCtrller.h"
#include "core/Ticker.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/TextField.h"

namespace {
constexpr double kMoveMs = 500, kRiseFrom = 800, kCakeOutY = 1244, kFadeOutY = 1800;
// The last opening frame, one before kDoorOpenFrame, where the closing frames begin.
constexpr int kDoorOpenedFrame = 10;
}  // namespace

// Negative time is clamped to 0 and part seconds round up: 4200 ms gives "00:05", 1 ms gives
// "00:01" and 0 gives "00:00". The leading zero is fixed text, so the format holds for up to 9000
// ms.
std::string CakeStep3::countdownText(double msLeft) {
  return "00:0" + std::to_string(static_cast<int>(std::ceil(std::max(0.0, msLeft) / 1000)));
}

CakeStep3::CakeStep3(std::shared_ptr<rt::MovieClip> stepClip) : CakeStepBase(std::move(stepClip)) {
  retrieveView({"productView2", "productView", "door", "switcher", "fire", "timeTxt"});
  auto out = std::dynamic_pointer_cast<rt::DisplayContainer>(ref("productView2"));
  auto in = std::dynamic_pointer_cast<rt::DisplayContainer>(ref("productView"));
  // The baked look is switched off in two ways: outside by visibility, because it appears in one
  // go, and inside by alpha 0, because showTime raises it gradually.
  if (out) setProps(out->child("completeView").get(), {{"visible", false}});
  if (in) setProps(in->child("completeView").get(), {{"alpha", 0}});
  // The door waits open at the first closing frame, so closing it later means just playing on from
  // here.
  if (auto door = clip("door")) door->gotoAndStop(kDoorOpenFrame);
  if (auto sw = clip("switcher")) sw->gotoAndStop(kSwitchOff);
  hideObjs({"fire", "productView"});
  savePos({"productView2"});
  hideObjs({"productView2"});
  tinDrag_ = HomeDrag(ref("productView2"));
}

void CakeStep3::fadeIn() {
  auto tin = ref("productView2");
  if (!tin) return;
  auto p = saved("productView2");
  // The tin starts 800 below its saved place and transparent, and becomes touchable only when
  // onTinIn runs at the end of the rise.
  tin->setPosition(p.x, p.y + kRiseFrom);
  tin->setAlpha(0);
  tin->setVisible(true);
  rt::Tween::to(tin, kMoveMs, {{"y", p.y}, {"alpha", 1}}, {.onComplete = rt::slot(&CakeStep3::onTinIn, this)});
}

void CakeStep3::onTinIn() {
  if (isDestroyed) return;
  if (auto tin = ref("productView2")) MouseTouch::addEventListener(*tin, rt::PointerEvent::MOUSE_DOWN, rt::slot(&CakeStep3::onTinPress, this));
}

void CakeStep3::onTinPress(rt::PointerEvent& e) {
  auto tin = ref("productView2");
  if (isDestroyed || !tin) return;
  // One press is enough, since every release leads to the oven; removing the listener also stops a
  // new grab during the flight.
  MouseTouch::removeEventListener(*tin, rt::PointerEvent::MOUSE_DOWN, rt::slot(&CakeStep3::onTinPress, this));
  tinDrag_.grab(e, {}, rt::slot(&CakeStep3::onTinRelease, this));
}

void CakeStep3::onTinRelease(MovedItemEvent&) {
  if (isDestroyed) return;
  rt::Tween::to(ref("productView2"), kMoveMs, {{"x", kOvenAt.x}, {"y", kOvenAt.y}},
                {.onComplete = rt::slot(&CakeStep3::onTinInOven, this)});
}

void CakeStep3::onTinInOven() {
  if (isDestroyed) return;
  // The outer tin is hidden as the inner one appears. It keeps its place at kOvenAt, which is
  // where it shows again after baking.
  hideObjs({"productView2"});
  setProps(ref("productView").get(), {{"visible", true}});
  if (auto door = clip("door")) door->gotoAndPlay(kDoorOpenFrame);
  addEventListener(rt::Event::ENTER_FRAME, rt::slot(&CakeStep3::onDoorClosing, this));
}

// Waits for the door's last frame, then makes the switch tappable, so baking can't start with the
// door open.
void CakeStep3::onDoorClosing(rt::Event&) {
  auto door = clip("door");
  if (isDestroyed || !door) {
    if (door) door->stop();
    removeEventListener(rt::Event::ENTER_FRAME, rt::slot(&CakeStep3::onDoorClosing, this));
    return;
  }
  if (door->currentFrame() < door->totalFrames()) return;
  door->stop();
  removeEventListener(rt::Event::ENTER_FRAME, rt::slot(&CakeStep3::onDoorClosing, this));
  if (auto sw = clip("switcher")) {
    sw->play();
    MouseTouch::addEventListener(*sw, rt::PointerEvent::CLICK, rt::slot(&CakeStep3::onSwitchTap, this));
  }
}

void CakeStep3::onSwitchTap(rt::PointerEvent&) {
  auto sw = clip("switcher");
  if (isDestroyed || !sw || counting_) return;
  MouseTouch::removeEventListener(*sw, rt::PointerEvent::CLICK, rt::slot(&CakeStep3::onSwitchTap, this));
  sw->gotoAndStop(kSwitchOn);
  setProps(ref("fire").get(), {{"visible", true}});
  // The time is filled and counting_ set before the ticker listener is added, because onTick
  // removes itself when counting_ is false.
  timeLeft_ = kBakeMs;
  counting_ = true;
  Ticker::getInstance().addListener(rt::slot(&CakeStep3::onTick, this));
}

void CakeStep3::onTick(nlohmann::json& payload) {
  if (isDestroyed || !counting_) {
    Ticker::getInstance().removeListener(rt::slot(&CakeStep3::onTick, this));
    return;
  }
  // Only whole milliseconds are taken off: a tick of 16.7 ms removes 16.
  timeLeft_ -= std::floor(tickerDt(payload));
  if (timeLeft_ <= 0) {
    // Clamped to exactly 0 so that the showTime call below draws "00:00" and full alpha.
    timeLeft_ = 0;
    counting_ = false;
    hideObjs({"fire"});
    Ticker::getInstance().removeListener(rt::slot(&CakeStep3::onTick, this));
    if (auto door = clip("door")) door->gotoAndPlay(1);
    if (auto sw = clip("switcher")) sw->gotoAndStop(kSwitchOff);
    SoundCtrller::getInstance().showFxNow(FX_TIME_OVER);
    addEventListener(rt::Event::ENTER_FRAME, rt::slot(&CakeStep3::onDoorOpening, this));
  } else {
    int seconds = static_cast<int>(std::ceil(timeLeft_ / 1000));
    // announced_ starts at 0, so the first tick, at 4984 ms say, rounds up to 5 and sounds. The
    // next sound comes when the rounded value changes to 4, at 4000 ms or less.
    if (seconds != announced_) {
      SoundCtrller::getInstance().showFxNow(FX_TICK);
      announced_ = seconds;
    }
  }
  showTime();
}

void CakeStep3::showTime() {
  // Alpha grows as time runs out: with 1250 of 5000 ms left it is 1 - 0.25 = 0.75.
  if (auto in = std::dynamic_pointer_cast<rt::DisplayContainer>(ref("productView")))
    setProps(in->child("completeView").get(), {{"alpha", 1 - timeLeft_ / kBakeMs}});
  if (auto text = std::dynamic_pointer_cast<rt::TextField>(ref("timeTxt"))) text->setText(countdownText(timeLeft_));
}

void CakeStep3::onDoorOpening(rt::Event&) {
  auto door = clip("door");
  if (isDestroyed || !door) {
    if (door) door->stop();
    removeEventListener(rt::Event::ENTER_FRAME, rt::slot(&CakeStep3::onDoorOpening, this));
    return;
  }
  // The door is halted on frame 10 exactly, since playing on into frame 11 would start closing it
  // again.
  if (door->currentFrame() != kDoorOpenedFrame) return;
  door->stop();
  removeEventListener(rt::Event::ENTER_FRAME, rt::slot(&CakeStep3::onDoorOpening, this));
  hideObjs({"productView"});
  auto out = std::dynamic_pointer_cast<rt::DisplayContainer>(ref("productView2"));
  if (!out) return;
  setProps(out->child("completeView").get(), {{"visible", true}});
  out->setVisible(true);
  // Only y is tweened: the tin drops straight down from the oven, from 723 to 1244, now with its
  // baked look on.
  rt::Tween::to(out, kMoveMs, {{"y", kCakeOutY}}, {.onComplete = rt::slot(&CakeStep3::onCakeOut, this)});
}

void CakeStep3::onCakeOut() {
  if (!isDestroyed) taskComplete();
}

void CakeStep3::fadeOut() {
  auto tin = ref("productView2");
  if (!tin) return fadeOutComplete();
  rt::Tween::to(tin, kMoveMs, {{"y", kFadeOutY}}, {.onComplete = rt::slot(&CakeStep3::onFadedOut, this)});
}

void CakeStep3::onFadedOut() {
  if (!isDestroyed) fadeOutComplete();
}

// The step can end in any phase, so both door watches and the ticker listener are removed, whether
// or not they were added.
void CakeStep3::destroy() {
  CakeStepBase::destroy();
  counting_ = false;
  tinDrag_.drop();
  Ticker::getInstance().removeListener(rt::slot(&CakeStep3::onTick, this));
  removeEventListener(rt::Event::ENTER_FRAME, rt::slot(&CakeStep3::onDoorClosing, this));
  removeEventListener(rt::Event::ENTER_FRAME, rt::slot(&CakeStep3::onDoorOpening, this));
}
