#pragma once
#include <memory>
#include <vector>

#include "controller/MovedItem.h"
#include "runtime/display/Stage.h"

// Drags several objects at once, each following the finger that grabbed it. While it holds items it
// listens to the stage's moves and releases (through MouseTouch): a move of a finger moves that finger's
// items in list order; the release of a finger stops, destroys and drops that finger's items and leaves the
// others dragging. Items marked by releaseAll follow no finger and are dropped, without a stop call, at the
// next release of any finger. Once a release leaves the list empty, the stage listeners are removed.
//
// The stage comes from setStage (the shell hands it the app's stage at start-up); addItem without one is
// reported and the item is not dragged.
class MultiDragManager : public rt::Object {
 public:
  static MultiDragManager& getInstance();

  void setStage(const std::shared_ptr<rt::Stage>& stage);
  // Appends the item; the first item of an empty list starts the stage listeners.
  void addItem(const std::shared_ptr<MovedItem>& item);
  // Takes the item out when it is there, without stopping or destroying it.
  void removeItem(const std::shared_ptr<MovedItem>& item);
  // Marks every item (deled): none follows a finger from now on.
  void releaseAll();

  const std::vector<std::shared_ptr<MovedItem>>& items() const { return items_; }
  // Whether the stage listeners are registered.
  bool dragging() const { return listening_; }

 private:
  void onStageMove(rt::PointerEvent& e);
  void onStageRelease(rt::PointerEvent& e);
  void listen(bool on);
  bool holds(const MovedItem* item) const;
  void erase(const MovedItem* item);

  std::weak_ptr<rt::Stage> stage_;
  std::vector<std::shared_ptr<MovedItem>> items_;
  bool listening_ = false;
};
