/*
 * Stores a record of each MouseTouch registration, so that the same target, type and handler can
 * be handed back later to undo it.
 */
#include "controller/TouchInfos.h"

#include <algorithm>

#include "MouseTouch.h"

void TouchInfos::addItem(rt::EventDispatcher& target, const std::string& type, const rt::Slot& handler) {
  // The life token goes in beside the raw pointer, which alone cannot tell whether the target
  // still exists.
  items_.push_back({&target, target.lifeToken(), type, handler});
  MouseTouch::addEventListener(target, type, handler);
}

void TouchInfos::removeItem(rt::EventDispatcher& target, const std::string& type, const rt::Slot& handler) {
  MouseTouch::removeEventListener(target, type, handler);
  std::erase_if(items_, [&](TouchInfo& info) {
    bool match = info.target() == &target && info.type == type && info.handler == handler;
    if (match) {
      info.object = nullptr;
      info.handler = {};
    }
    return match;
  });
}

void TouchInfos::clear() {
  for (TouchInfo& info : items_) {
    if (rt::EventDispatcher* target = info.target()) MouseTouch::removeEventListener(*target, info.type, info.handler);
    info.object = nullptr;
    info.handler = {};
  }
  items_.clear();
}
