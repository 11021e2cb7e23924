/*
 * Signals the end of a native ad; it adds no data to the base event, and clone keeps the concrete
 * class.
 */
#pragma once
#include "runtime/events/Event.h"

// A native ad has closed.
class NativeAdEvent : public rt::Event {
 public:
  static constexpr const char* AD_COMPLETE = "ad_complete";

  explicit NativeAdEvent(std::string type, bool bubbles = false, bool cancelable = false)
      : rt::Event(std::move(type), bubbles, cancelable) {}

  std::unique_ptr<rt::Event> clone() const override { return std::make_unique<NativeAdEvent>(*this); }
};
