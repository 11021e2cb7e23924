/*
 * A button for demo scenes that shrinks when pressed, springs back when tapped and counts its
 * taps. Touch and mouse listeners lead to the same three handlers, and the stage's input mode
 * decides whether the mouse ones act, so one gesture is not handled twice.
 */
#include "runtime/testing/DemoScene.h"

#include "runtime/anim/Tween.h"
#include "runtime/assets/ClassRegistry.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

namespace rt {

namespace {
constexpr double kBounceMs = 450;
constexpr double kPressedScale = 0.9;
constexpr double kOvershoot = 2.2;
}  // namespace

DemoButton::DemoButton() {
  addEventListener(PointerEvent::TOUCH_BEGIN, slot(&DemoButton::onPress, this));
  addEventListener(PointerEvent::TOUCH_END, slot(&DemoButton::onRelease, this));
  addEventListener(PointerEvent::TOUCH_TAP, slot(&DemoButton::onTap, this));
  // A mouse has no touch events: listen to the mouse too, once per gesture (touches also send mouse events,
  // so mouse handlers are kept for mouse mode only).
  addEventListener(PointerEvent::MOUSE_DOWN, Slot::of([this](const Slot::Payload&) {
    // The stage is tested first because it can be null while the button is not on one.
    if (stage() && stage()->inputMode() == Stage::InputMode::Mouse) onPress();
  }, this));
  addEventListener(PointerEvent::MOUSE_UP, Slot::of([this](const Slot::Payload&) {
    if (stage() && stage()->inputMode() == Stage::InputMode::Mouse) onRelease();
  }, this));
  addEventListener(PointerEvent::CLICK, Slot::of([this](const Slot::Payload&) {
    if (stage() && stage()->inputMode() == Stage::InputMode::Mouse) onTap();
  }, this));
}

void DemoButton::onPress() {
  gotoAndStop("down");
  Tween::to(this, 80, {{"scaleX", kPressedScale}, {"scaleY", kPressedScale}});
}

void DemoButton::onRelease() { gotoAndStop("up"); }

void DemoButton::onTap() {
  ++taps_;
  // Sets the pressed size directly, so the bounce starts from 0.9 even when a quick tap ends
  // before the 80 ms press tween.
  setScale(kPressedScale);
  // The backOut ease carries the scale past 1 before it settles there.
  Tween::to(this, kBounceMs, {{"scaleX", 1}, {"scaleY", 1}}, {.ease = Ease::backOut(kOvershoot)});
  if (auto scene = parentShared()) {
    // The count is kept in any case; it is shown only when the parent has a text field named
    // "count".
    if (auto count = scene->getChild<TextField>("count")) count->setText(std::to_string(taps_));
  }
}

void registerDemoClasses() { ClassRegistry::instance().add<DemoButton>("DemoButton"); }

}  // namespace rt
