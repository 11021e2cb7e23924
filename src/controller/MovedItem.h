#pragma once
#include <memory>

#include "controller/MovedItemCallback.h"
#include "runtime/display/DisplayObject.h"

// One object dragged by one finger. The caller sets `view`, `touchedPointId` (the finger's touch id, see
// MouseTouch::touchId) and `offset` (in the view's parent's coordinates: the view sits at the finger minus
// this, so callers pass the press point minus the view's position to keep the grip), then hands it to
// MultiDragManager::addItem. It drags until its finger is lifted and is then destroyed, never reused.
class MovedItem {
 public:
  explicit MovedItem(std::shared_ptr<MovedItemCallback> callback = nullptr) : callback(std::move(callback)) {}

  // Places the view (when there is one) at the stage point, in its parent's coordinates, minus offset;
  // then calls the callback's onMove.
  void onMove(rt::Point stagePoint);
  // Calls the callback's onStop.
  void onStop(rt::Point stagePoint);
  // Forgets the view and the callback, clearing the callback's functions.
  void destroy();

  std::weak_ptr<rt::DisplayObject> view;
  rt::Point offset;
  int touchedPointId = 0;
  bool deled = false;  // marked for removal by releaseAll
  std::shared_ptr<MovedItemCallback> callback;
};
