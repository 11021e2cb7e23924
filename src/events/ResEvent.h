#pragma once
#include <memory>

#include "runtime/display/DisplayObject.h"
#include "runtime/events/Event.h"

// Announces a loaded asset package: `content` is the root display object of the package. FILE_ERROR tells
// the caller that its package could not be loaded: `content` is null and `error` says why.
class ResEvent : public rt::Event {
 public:
  static constexpr const char* FILE_LOADED = "file_loaded";
  static constexpr const char* FILE_ERROR = "file_error";

  ResEvent(std::string type, std::shared_ptr<rt::DisplayObject> content, bool bubbles = false,
           bool cancelable = false)
      : rt::Event(std::move(type), bubbles, cancelable), content(std::move(content)) {}

  std::shared_ptr<rt::DisplayObject> content;
  std::string error;

  std::unique_ptr<rt::Event> clone() const override { return std::make_unique<ResEvent>(*this); }
};
