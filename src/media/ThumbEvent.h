#pragma once
#include <memory>

#include "runtime/events/Event.h"

// A tap on a thumbnail of the catalogue's strip: `thumbId` is the episode's id (from 1). It does not bubble.
class ThumbEvent : public rt::Event {
 public:
  static constexpr const char* THUMB_CLICKED = "thumb clicked";
  explicit ThumbEvent(int id) : rt::Event(THUMB_CLICKED), thumbId(id) {}
  int thumbId;
  std::unique_ptr<rt::Event> clone() const override { return std::make_unique<ThumbEvent>(*this); }
};
