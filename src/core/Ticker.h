#pragma once
#include <cstdint>

#include "core/Listener.h"
#include "runtime/display/DisplayObject.h"

// The single frame clock: once per display frame it broadcasts "Ticker" with {dt, factor, message}: dt the
// milliseconds since the previous frame (unsigned 32-bit, counted from init for the first frame) and
// factor = dt / 1000 * rate. Every callback of a frame receives the same payload object.
class Ticker : public rt::Object {
 public:
  static constexpr const char* TICKER = "Ticker";
  static constexpr int kDefaultRate = 24;

  static Ticker& getInstance();

  // Stamps the clock and listens to the clip's per-frame event.
  void init(rt::DisplayObject& clip, int rate = kDefaultRate);
  void addListener(const rt::Slot& callback) { listener_.addListener(TICKER, callback); }
  void removeListener(const rt::Slot& callback) { listener_.removeListener(TICKER, callback); }
  void removeListenerByBody(const rt::Object* thisObj) { listener_.removeListenerByBody(thisObj); }

 private:
  void onEnterFrame();
  Listener listener_;
  uint32_t stamp_ = 0;
  int rate_ = kDefaultRate;
  nlohmann::json payload_ = nlohmann::json::object();
};
