#pragma once
#include <memory>

#include "controller/MovedItem.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/events/Event.h"

// One draggable piece of a game with a home position. grab() binds a drag to the finger of a press (its
// touch id, 9999 for the mouse) through MultiDragManager, keeping the grip: the piece stays at the finger
// minus the offset between the press point and its position. While it drags, onMove runs after each move of
// that finger and onStop at its release (both take a MovedItemEvent&). drop() ends the drag without a release
// (no onStop). tweenHome() sends the piece back to its home.
//
// Positions are in the piece's parent's coordinates. A piece whose view is gone does nothing.
class HomeDrag {
 public:
  HomeDrag() = default;
  explicit HomeDrag(std::shared_ptr<rt::DisplayObject> view) : view_(std::move(view)) {}

  const std::shared_ptr<rt::DisplayObject>& view() const { return view_; }
  rt::Point home() const { return home_; }
  void setHome(rt::Point p) { home_ = p; }
  // Home becomes the piece's current position.
  void saveHome();
  // The piece stands at home at once.
  void putHome();
  // Tweens the piece home in `ms` (the tween moves x and y only).
  rt::Tween tweenHome(double ms, rt::Ease ease, rt::Slot onComplete = {});

  // Starts a drag bound to the pressing finger of `press`, replacing a drag of this piece in progress.
  void grab(const rt::PointerEvent& press, rt::Slot onMove, rt::Slot onStop);
  // The same, keeping the grip of `from` instead (the piece then sits at `from` moved by the finger's travel
  // from the first move on): for a piece that stands in for another one at the press.
  void grab(const rt::PointerEvent& press, rt::Slot onMove, rt::Slot onStop, rt::Point from);
  // Ends the drag in progress, if any, without its release.
  void drop();
  // A drag is in progress (not released, dropped or released by MultiDragManager::releaseAll).
  bool dragging() const;
  // The touch id of the drag in progress, or -1.
  int touchId() const;

  // The piece's position, and its distance to a point (both in the parent's coordinates).
  rt::Point position() const;
  double distanceTo(rt::Point p) const;

 private:
  std::shared_ptr<rt::DisplayObject> view_;
  rt::Point home_;
  std::shared_ptr<MovedItem> item_;
};
