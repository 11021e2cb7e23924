/*
 * Lets a pointer drag a view along one axis between two limits, with a glide afterwards. A press
 * starts a per-frame dragStep(), which follows the last pointer position and measures the speed;
 * the release stops it, and settle() either tweens back to a limit or leaves the speed to
 * onInertia(). dragging_ and gliding_ record which listeners are registered, so a repeated stop
 * does nothing.
 */
#include "controller/SlideCtrller.h"

#include <cmath>

#include "MouseTouch.h"
#include "controller/TickerDt.h"
#include "core/Ticker.h"
#include "runtime/anim/Tween.h"
#include "runtime/app/Clock.h"
#include "log.h"

SlideCtrller::SlideCtrller(const std::shared_ptr<rt::DisplayObject>& view, const std::string& direction, double initVal,
                           double minVal, double maxVal, const std::shared_ptr<rt::DisplayObject>& clickTarget)
    : minVal(minVal), maxVal(maxVal), view_(view), direction_(direction), initVal_(initVal) {
  if (direction_ != "x" && direction_ != "y") {
    logWarning("SlideCtrller", "direction \"" + direction + "\" is neither \"x\" nor \"y\"; \"x\" is used");
    direction_ = "x";
  }
  std::shared_ptr<rt::DisplayObject> target = clickTarget ? clickTarget : view;
  if (!target) {
    logWarning("SlideCtrller", "no view given; nothing slides");
    return;
  }
  pressTarget_ = target;
  MouseTouch::addEventListener(*target, rt::PointerEvent::MOUSE_DOWN, rt::slot(&SlideCtrller::onPress, this));
  MouseTouch::addEventListener(*target, rt::PointerEvent::MOUSE_UP, rt::slot(&SlideCtrller::onRelease, this));
}

SlideCtrller::~SlideCtrller() { destroy(); }

double SlideCtrller::value() const {
  auto view = view_.lock();
  if (!view) return 0;
  return direction_ == "x" ? view->x() : view->y();
}

void SlideCtrller::setValue(double v) {
  auto view = view_.lock();
  if (!view) return;
  if (direction_ == "x") {
    view->setX(v);
  } else {
    view->setY(v);
  }
}

// The view's x and y are in its parent's coordinates: under a parent scaled by 0.5, a move of 10
// stage pixels is 20 units of x.
rt::Point SlideCtrller::toParent(rt::Point stagePoint) const {
  auto view = view_.lock();
  if (!view || !view->parent()) return stagePoint;
  return view->parent()->globalToLocal(stagePoint);
}

void SlideCtrller::reset() { setValue(initVal_); }

void SlideCtrller::slideTo(double v) {
  // A running glide would keep writing the same coordinate as the tween.
  stopInertia();
  if (auto view = view_.lock()) rt::Tween::to(view, kSettleMs, {{direction_, v}});
}

void SlideCtrller::onPress(rt::PointerEvent& e) {
  auto view = view_.lock();
  if (!view) return;
  stopInertia();
  // The reference point, speed and time restart even for a second finger, so the view goes on from
  // that finger without a jump.
  pointer_ = MouseTouch::stagePoint(e);
  pressPoint_ = toParent(pointer_);
  lastPoint_ = pressPoint_;
  speed_ = 0;
  lastStamp_ = rt::Clock::current().now();
  if (dragging_) return;  // a second finger: the drag already runs
  dragging_ = true;
  view->addEventListener(rt::Event::ENTER_FRAME, rt::slot(&SlideCtrller::dragStep, this));
  // The pointer is the mouse or the primary touch point: both send the plain pointer events.
  auto target = pressTarget_.lock();
  if (rt::Stage* s = target ? target->stage() : view->stage()) {
    stage_ = s;
    stageLife_ = s->lifeToken();
    s->addEventListener(rt::PointerEvent::MOUSE_MOVE, rt::slot(&SlideCtrller::onPointerMove, this));
    s->addEventListener(rt::PointerEvent::MOUSE_UP, rt::slot(&SlideCtrller::onStageRelease, this));
  }
}

// The position is only remembered here; dragStep() applies it once per frame, however many moves
// arrive.
void SlideCtrller::onPointerMove(rt::PointerEvent& e) { pointer_ = MouseTouch::stagePoint(e); }

void SlideCtrller::dragStep() {
  uint32_t now = rt::Clock::current().now();
  uint32_t dt = now - lastStamp_;
  lastStamp_ = now;
  rt::Point p = toParent(pointer_);
  // Last minus current, so the sign is reversed: a finger going from 100 to 120 in 16 ms gives
  // delta -20 and speed -1.25, and subtracting -20 moves the view forward by 20.
  double delta = direction_ == "x" ? lastPoint_.x - p.x : lastPoint_.y - p.y;
  // Two samples in the same millisecond say nothing about the speed: keep the last one.
  if (dt > 0) speed_ = delta / dt;
  double v = value();
  // Resting exactly on a limit already counts as outside.
  bool outside = v <= minVal || v >= maxVal;
  setValue(v - (outside ? delta * kOutsideFactor : delta));
  lastPoint_ = p;
}

void SlideCtrller::stopDrag() {
  if (!dragging_) return;
  dragging_ = false;
  if (auto view = view_.lock()) {
    view->removeEventListener(rt::Event::ENTER_FRAME, rt::slot(&SlideCtrller::dragStep, this));
  }
  if (rt::Stage* s = stage()) {
    s->removeEventListener(rt::PointerEvent::MOUSE_MOVE, rt::slot(&SlideCtrller::onPointerMove, this));
    s->removeEventListener(rt::PointerEvent::MOUSE_UP, rt::slot(&SlideCtrller::onStageRelease, this));
  }
  stage_ = nullptr;
}

void SlideCtrller::onRelease(rt::PointerEvent& e) {
  if (view_.expired()) return;
  stopDrag();
  // Settling comes before the client call, so a slideTo() made there can stop the glide just
  // started.
  settle();
  // The client receives a pointer to this local, which is valid only during the call.
  SlideTouch touch{pressPoint_, toParent(MouseTouch::stagePoint(e))};
  if (client) client(rt::Slot::Payload(&touch));
}

void SlideCtrller::onStageRelease(rt::PointerEvent& e) {
  // A release on the press target has already ended the slide; this one ends it off the target.
  if (dragging_) onRelease(e);
}

void SlideCtrller::settle() {
  auto view = view_.lock();
  if (!view) return;
  double v = value();
  // With limits -500 and 0, a view left at 30 returns to 0, while one at -200 keeps gliding.
  if (v < minVal) {
    rt::Tween::to(view, kSettleMs, {{direction_, minVal}});
  } else if (v > maxVal) {
    rt::Tween::to(view, kSettleMs, {{direction_, maxVal}});
  } else {
    startInertia();
  }
}

void SlideCtrller::startInertia() {
  gliding_ = true;
  Ticker::getInstance().addListener(rt::slot(&SlideCtrller::onInertia, this));
}

void SlideCtrller::stopInertia() {
  if (!gliding_) return;
  gliding_ = false;
  Ticker::getInstance().removeListener(rt::slot(&SlideCtrller::onInertia, this));
}

void SlideCtrller::onInertia(nlohmann::json& payload) {
  if (!gliding_) return;
  // NaN would fail both limit tests and the stop test, so the glide would write it to the view and
  // never end.
  if (std::isnan(speed_)) speed_ = 0;
  double dt = tickerDt(payload);
  // The speed keeps the reversed sign from dragStep(): 0.5 over 16 ms takes a view from -100 to
  // -108.
  double next = value() - speed_ * dt;
  if (next <= minVal) {
    setValue(minVal);
    stopInertia();
  } else if (next >= maxVal) {
    setValue(maxVal);
    stopInertia();
  } else {
    setValue(next);
    speed_ *= kFriction;
    if (std::abs(speed_) < kStopSpeed) stopInertia();
  }
}

void SlideCtrller::destroy() {
  stopInertia();
  // Must precede the release of view_, which stopDrag() needs to remove the frame listener.
  stopDrag();
  if (auto target = pressTarget_.lock()) {
    MouseTouch::removeEventListener(*target, rt::PointerEvent::MOUSE_DOWN, rt::slot(&SlideCtrller::onPress, this));
    MouseTouch::removeEventListener(*target, rt::PointerEvent::MOUSE_UP, rt::slot(&SlideCtrller::onRelease, this));
  }
  pressTarget_.reset();
  view_.reset();
}
