#pragma once
#include <memory>

#include "runtime/display/DisplayObject.h"
#include "runtime/events/Event.h"

// Announces a loaded asset package: `content` is the root display object of the package.
class ResEvent : public rt::Event {
 public:
  static constexpr const char* FILE_LOADED = "file_loaded";

  ResEvent(std::string type, std::shared_ptr<rt::DisplayObject> content, bool bubbles = false,
           bool cancelable = false)
      : rt::Event(std::move(type), bubbles, cancelable), content(std::move(content)) {}

  std::shared_ptr<rt::DisplayObject> content;

  std::unique_ptr<rt::Event> clone() const override { return std::make_unique<ResEvent>(*this); }
};
