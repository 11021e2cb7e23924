#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/events/EventDispatcher.h"

// One pointer registration made through MouseTouch: the target, the pointer event type that was passed in,
// and the handler. The target is held weakly: a record whose target is gone unregisters nothing.
struct TouchInfo {
  rt::EventDispatcher* object = nullptr;
  std::weak_ptr<const void> objectLife;
  std::string type;
  rt::Slot handler;

  rt::EventDispatcher* target() const { return object && !objectLife.expired() ? object : nullptr; }
};

// The pointer registrations of one game, so that it can drop them all at once when it ends.
class TouchInfos {
 public:
  // Registers the handler through MouseTouch and keeps a record of it.
  void addItem(rt::EventDispatcher& target, const std::string& type, const rt::Slot& handler);
  // Unregisters it through MouseTouch and drops every record of that target, type and handler.
  void removeItem(rt::EventDispatcher& target, const std::string& type, const rt::Slot& handler);
  // Unregisters every record and empties the list.
  void clear();
  const std::vector<TouchInfo>& items() const { return items_; }

 private:
  std::vector<TouchInfo> items_;
};
