#pragma once
#include "runtime/events/Event.h"

// Interstitial notice names of the bridge's protocol. Nothing sends this event; the names are kept so that
// logs and listeners can refer to them.
class AirGDTEvent : public rt::Event {
 public:
  static constexpr const char* GDT_EVENT = "GDTEvent";
  static constexpr const char* INTERSTITIAL_LOADED = "InterstitialLoaded";
  static constexpr const char* INTERSTITIAL_DISMISSED = "InterstitialDismissed";
  static constexpr const char* INTERSTITIAL_FAILED = "InterstitialFailed";

  explicit AirGDTEvent(std::string type, bool bubbles = false, bool cancelable = false)
      : rt::Event(std::move(type), bubbles, cancelable) {}

  std::unique_ptr<rt::Event> clone() const override { return std::make_unique<AirGDTEvent>(*this); }
};
