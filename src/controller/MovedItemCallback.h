#pragma once
#include "runtime/display/Geometry.h"
#include "runtime/events/Slot.h"

class MovedItem;

// What a drag callback receives: the dragged item and the stage point of the event.
struct MovedItemEvent {
  MovedItem* item = nullptr;
  rt::Point point;
};

// The callbacks of one dragged item: onMove after each move of its finger, onStop at its release. Either
// may be empty. Each is a (method, receiver) pair taking a `MovedItemEvent&`, so a receiver that is gone
// is never called.
class MovedItemCallback {
 public:
  MovedItemCallback() = default;
  MovedItemCallback(rt::Slot onMove, rt::Slot onStop) : onMove(std::move(onMove)), onStop(std::move(onStop)) {}

  // The receiver both are called on (the first one that has one), or null.
  const rt::Object* thisObj() const { return onMove ? onMove.receiver() : onStop.receiver(); }
  // Forgets both functions and so their receiver.
  void clear() {
    onMove = {};
    onStop = {};
  }

  rt::Slot onMove;
  rt::Slot onStop;
};
