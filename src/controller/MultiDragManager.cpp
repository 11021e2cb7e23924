/*
 * Routes stage pointer events to the items being dragged. Adding the first item registers the
 * listeners, and a release that leaves the list empty removes them. In between, both handlers walk
 * a copy of items_ and ask holds() whether an entry is still in the real list, since callbacks may
 * change it.
 */
#include "controller/MultiDragManager.h"

#include <algorithm>

#include "MouseTouch.h"
#include "log.h"

MultiDragManager& MultiDragManager::getInstance() {
  static auto instance = std::make_shared<MultiDragManager>();
  return *instance;
}

void MultiDragManager::setStage(const std::shared_ptr<rt::Stage>& stage) {
  // Must run before stage_ changes, because listen() removes the handlers from whatever stage_
  // points to.
  if (listening_) listen(false);
  stage_ = stage;
  if (!items_.empty()) listen(true);
}

void MultiDragManager::addItem(const std::shared_ptr<MovedItem>& item) {
  if (!item) return;
  if (stage_.expired()) {
    logWarning("MultiDragManager", "no stage set; the item is not dragged");
    return;
  }
  items_.push_back(item);
  if (items_.size() == 1) listen(true);
}

void MultiDragManager::removeItem(const std::shared_ptr<MovedItem>& item) { erase(item.get()); }

void MultiDragManager::releaseAll() {
  // The list keeps its length, so calling this from an item's callback does not disturb a
  // handler's loop.
  for (auto& item : items_) item->deled = true;
}

void MultiDragManager::listen(bool on) {
  auto stage = stage_.lock();
  listening_ = on && stage;
  if (!stage) return;
  auto move = rt::slot(&MultiDragManager::onStageMove, this);
  auto release = rt::slot(&MultiDragManager::onStageRelease, this);
  if (on) {
    MouseTouch::addEventListener(*stage, rt::PointerEvent::MOUSE_MOVE, move);
    MouseTouch::addEventListener(*stage, rt::PointerEvent::MOUSE_UP, release);
  } else {
    MouseTouch::removeEventListener(*stage, rt::PointerEvent::MOUSE_MOVE, move);
    MouseTouch::removeEventListener(*stage, rt::PointerEvent::MOUSE_UP, release);
  }
}

bool MultiDragManager::holds(const MovedItem* item) const {
  return std::any_of(items_.begin(), items_.end(), [item](const auto& i) { return i.get() == item; });
}

void MultiDragManager::erase(const MovedItem* item) {
  auto it = std::find_if(items_.begin(), items_.end(), [item](const auto& i) { return i.get() == item; });
  if (it != items_.end()) items_.erase(it);
}

void MultiDragManager::onStageMove(rt::PointerEvent& e) {
  int id = MouseTouch::touchId(e);
  rt::Point point = MouseTouch::stagePoint(e);
  // A snapshot: a callback may add or remove items; one taken out meanwhile is not moved.
  auto snapshot = items_;
  for (auto& item : snapshot) {
    if (!item->deled && item->touchedPointId == id && holds(item.get())) item->onMove(point);
  }
}

void MultiDragManager::onStageRelease(rt::PointerEvent& e) {
  int id = MouseTouch::touchId(e);
  rt::Point point = MouseTouch::stagePoint(e);
  auto snapshot = items_;
  // Newest first. With A and C on finger 1 and B on finger 2, added in the order A, B, C, a
  // release of finger 1 ends C, then A, and B drags on.
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    auto& item = *it;
    if (!holds(item.get())) continue;
    if (item->deled) {
      item->destroy();
      erase(item.get());
    } else if (item->touchedPointId == id) {
      // The item is still listed during its stop call, so an item added there joins a non-empty
      // list, and the final check keeps the listeners.
      item->onStop(point);
      item->destroy();
      erase(item.get());
    }
  }
  if (items_.empty()) listen(false);
}
