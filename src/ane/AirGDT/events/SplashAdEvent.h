#pragma once
#include "runtime/events/Event.h"

// The splash ad has ended (shown or not): the native side reports it once after the bridge's init.
class SplashAdEvent : public rt::Event {
 public:
  static constexpr const char* AD_COMPLETE = "splash_complete";

  explicit SplashAdEvent(std::string type, bool bubbles = false, bool cancelable = false)
      : rt::Event(std::move(type), bubbles, cancelable) {}

  std::unique_ptr<rt::Event> clone() const override { return std::make_unique<SplashAdEvent>(*this); }
};
