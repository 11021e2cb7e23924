/*
 * Carries one piece of a game between a home point and a finger. grab() builds a fresh MovedItem
 * and hands it to MultiDragManager, and item_ stays set until drop() or the next grab(), so the
 * flags inside it, not the pointer alone, tell whether the drag still runs.
 */
#include "subgames/HomeDrag.h"

#include <cmath>

#include "MouseTouch.h"
#include "controller/MultiDragManager.h"
#include "runtime/display/DisplayContainer.h"

void HomeDrag::saveHome() {
  if (view_) home_ = position();
}

void HomeDrag::putHome() {
  if (view_) view_->setPosition(home_.x, home_.y);
}

rt::Tween HomeDrag::tweenHome(double ms, rt::Ease ease, rt::Slot onComplete) {
  if (!view_) return {};
  return rt::Tween::to(view_, ms, {{"x", home_.x}, {"y", home_.y}}, {.ease = ease, .onComplete = std::move(onComplete)});
}

void HomeDrag::grab(const rt::PointerEvent& press, rt::Slot onMove, rt::Slot onStop) {
  grab(press, std::move(onMove), std::move(onStop), position());
}

void HomeDrag::grab(const rt::PointerEvent& press, rt::Slot onMove, rt::Slot onStop, rt::Point from) {
  if (!view_) return;
  // The old item must leave the manager before item_ is overwritten, as drop() finds it through
  // item_.
  drop();
  item_ = std::make_shared<MovedItem>(std::make_shared<MovedItemCallback>(std::move(onMove), std::move(onStop)));
  item_->view = view_;
  item_->touchedPointId = MouseTouch::touchId(press);
  rt::Point stage = MouseTouch::stagePoint(press);
  rt::Point p = view_->parent() ? view_->parent()->globalToLocal(stage) : stage;
  // A press at (120, 80) with `from` at (100, 50) gives the offset (20, 30).
  item_->offset = {p.x - from.x, p.y - from.y};
  MultiDragManager::getInstance().addItem(item_);
}

void HomeDrag::drop() {
  if (!item_) return;
  MultiDragManager::getInstance().removeItem(item_);
  item_->destroy();
  item_.reset();
}

bool HomeDrag::dragging() const { return item_ && !item_->deled && !item_->view.expired(); }

int HomeDrag::touchId() const { return dragging() ? item_->touchedPointId : -1; }

rt::Point HomeDrag::position() const { return view_ ? rt::Point{view_->x(), view_->y()} : rt::Point{}; }

double HomeDrag::distanceTo(rt::Point p) const {
  rt::Point at = position();
  return std::hypot(at.x - p.x, at.y - p.y);
}
