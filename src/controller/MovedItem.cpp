#include "controller/MovedItem.h"

#include "runtime/display/DisplayContainer.h"

void MovedItem::onMove(rt::Point stagePoint) {
  if (auto v = view.lock()) {
    rt::Point p = v->parent() ? v->parent()->globalToLocal(stagePoint) : stagePoint;
    v->setPosition(p.x - offset.x, p.y - offset.y);
  }
  // A local owner: the callback may destroy this item while it runs.
  if (auto cb = callback; cb && cb->onMove) {
    MovedItemEvent e{this, stagePoint};
    cb->onMove(rt::Slot::Payload(&e));
  }
}

void MovedItem::onStop(rt::Point stagePoint) {
  // A local owner: the callback may destroy this item while it runs.
  if (auto cb = callback; cb && cb->onStop) {
    MovedItemEvent e{this, stagePoint};
    cb->onStop(rt::Slot::Payload(&e));
  }
}

void MovedItem::destroy() {
  view.reset();
  if (callback) callback->clear();
  callback.reset();
}
