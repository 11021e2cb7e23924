#pragma once
#include <cstdint>

#include "core/Listener.h"

// An observable integer: every changeTo (also to the current value) and add broadcasts "CHANGE" with one
// payload object shared by that change's callbacks. A fraction added is truncated toward zero first.
class ExNumber {
 public:
  static constexpr const char* CHANGE = "CHANGE";

  explicit ExNumber(int32_t value = 0) : raw_(value) {}
  int32_t getValue() const { return raw_; }
  void changeTo(int32_t value);
  void add(double n);
  void addListener(const rt::Slot& callback) { listener_.addListener(CHANGE, callback); }
  void removeListener(const rt::Slot& callback) { listener_.removeListener(CHANGE, callback); }

 private:
  int32_t raw_;
  Listener listener_;
};
