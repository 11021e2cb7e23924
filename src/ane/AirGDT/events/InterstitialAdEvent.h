/*
 * Carries the outcome of an interstitial ad as an event, with one flag readable as a member or by
 * name.
 */
#pragma once
#include "runtime/events/Event.h"

// An interstitial ad has closed; adShowed tells whether one was actually shown.
class InterstitialAdEvent : public rt::Event {
 public:
  static constexpr const char* AD_COMPLETE = "interstitial_complete";

  explicit InterstitialAdEvent(std::string type, bool adShowed = false, bool bubbles = false, bool cancelable = false)
      : rt::Event(std::move(type), bubbles, cancelable), adShowed(adShowed) {}

  bool adShowed;

  std::unique_ptr<rt::Event> clone() const override { return std::make_unique<InterstitialAdEvent>(*this); }
  std::optional<std::string> field(std::string_view key) const override {
    // The flag is given as the word "true" or "false"; other names give no value.
    if (key == "adShowed") return adShowed ? "true" : "false";
    return std::nullopt;
  }
};
