#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/display/Stage.h"

// What the client of a slide receives on every release: where the press began and where it ended, both in
// the view's parent's coordinates. Clients treat a short distance as a tap on what lies under pressPoint.
struct SlideTouch {
  rt::Point pressPoint;
  rt::Point releasePoint;
};

// Scrolls one display object along one axis ("x" or "y") by dragging. While pressed the view follows the
// pointer (the mouse, or the primary touch point) once per frame, at half the pointer's speed when it is at
// or beyond a bound. On release it springs back to the bound it passed in 0.3 s, or else glides on with the
// last speed, the speed falling to 0.7 of itself each frame-clock tick until it is below 0.01 px/ms or the
// view reaches a bound, where it stops exactly. Then `client` is called with a SlideTouch.
//
// Presses and releases are taken from the press target (the click target given, else the view), through
// MouseTouch. While a slide is in progress a release anywhere on the stage ends it too, so a finger lifted
// off the target does not leave the view following the pointer.
class SlideCtrller : public rt::Object {
 public:
  static constexpr double kSettleMs = 300;
  static constexpr double kOutsideFactor = 0.5;  // how far the view moves per pointer pixel beyond a bound
  static constexpr double kFriction = 0.7;       // glide speed kept per tick
  static constexpr double kStopSpeed = 0.01;     // px/ms: below this the glide stops

  // A direction other than "x" or "y" is reported and "x" is used. The view's property is not changed.
  SlideCtrller(const std::shared_ptr<rt::DisplayObject>& view, const std::string& direction, double initVal,
               double minVal, double maxVal, const std::shared_ptr<rt::DisplayObject>& clickTarget = nullptr);
  ~SlideCtrller() override;

  // The property becomes initVal at once.
  void reset();
  // Stops the glide and tweens the property to `value` in 0.3 s.
  void slideTo(double value);
  // Stops the glide and a drag in progress, unregisters the press and release, forgets view and target.
  void destroy();

  double speed() const { return speed_; }
  bool dragging() const { return dragging_; }
  bool gliding() const { return gliding_; }

  double minVal, maxVal;
  // Called with a `SlideTouch&` on every release on the press target.
  rt::Slot client;

 private:
  void onPress(rt::PointerEvent& e);
  void onRelease(rt::PointerEvent& e);
  void onStageRelease(rt::PointerEvent& e);
  void onPointerMove(rt::PointerEvent& e);
  void dragStep();
  void onInertia(nlohmann::json& payload);
  void settle();
  void startInertia();
  void stopInertia();
  void stopDrag();
  double value() const;
  void setValue(double v);
  rt::Point toParent(rt::Point stagePoint) const;
  rt::Stage* stage() const { return stageLife_.expired() ? nullptr : stage_; }

  std::weak_ptr<rt::DisplayObject> view_;
  std::weak_ptr<rt::DisplayObject> pressTarget_;
  std::string direction_;
  double initVal_;
  rt::Point pressPoint_, lastPoint_;
  rt::Point pointer_;  // the pointer's latest stage point during a drag
  double speed_ = 0;
  uint32_t lastStamp_ = 0;
  bool dragging_ = false;
  bool gliding_ = false;
  rt::Stage* stage_ = nullptr;  // the stage of the drag in progress
  std::weak_ptr<const void> stageLife_;
};
