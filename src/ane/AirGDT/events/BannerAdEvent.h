/*
 * Carries a banner's size as an event, readable as typed members or, through field, as decimal
 * text by name.
 */
#pragma once
#include <cstdint>

#include "runtime/events/Event.h"

// A banner has been received: the screen width and the banner's height in device pixels.
class BannerAdEvent : public rt::Event {
 public:
  static constexpr const char* BANNER_RECEIVED = "banner received";

  explicit BannerAdEvent(std::string type, int32_t screenWidth = 0, int32_t adHeight = 0, bool bubbles = false,
                         bool cancelable = false)
      : rt::Event(std::move(type), bubbles, cancelable), screenWidth(screenWidth), adHeight(adHeight) {}

  int32_t screenWidth;
  int32_t adHeight;

  // Copies through the concrete type, so the sizes survive when code that holds only an rt::Event
  // clones it.
  std::unique_ptr<rt::Event> clone() const override { return std::make_unique<BannerAdEvent>(*this); }
  std::optional<std::string> field(std::string_view key) const override {
    if (key == "screenWidth") return std::to_string(screenWidth);
    if (key == "adHeight") return std::to_string(adHeight);
    // An unknown name gives no value, which differs from a size of 0.
    return std::nullopt;
  }
};
