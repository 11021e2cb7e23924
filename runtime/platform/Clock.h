#pragma once
#include <cstdint>

namespace rt {

// The millisecond clock of the run: real in the app, manual in the harness and headless runs.
// A manual clock keeps fractional time; now() is its truncated reading, so sixty frames of 1000/60 ms
// advance now() by exactly 1000.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual uint32_t now() const = 0;
  virtual double exact() const { return now(); }

  // The clock of the run (a real clock unless a manual one was installed).
  static Clock& current();
  static void install(Clock* clock);  // null restores the real clock
};

class RealClock : public Clock {
 public:
  RealClock();
  uint32_t now() const override;
  double exact() const override;

 private:
  int64_t startNs_;
};

class ManualClock : public Clock {
 public:
  uint32_t now() const override { return static_cast<uint32_t>(static_cast<uint64_t>(ms_)); }
  double exact() const override { return ms_; }
  // Negative and NaN steps are ignored.
  void advance(double ms) {
    if (ms > 0) ms_ += ms;
  }
  void set(double ms) { ms_ = ms; }

 private:
  double ms_ = 0;
};

}  // namespace rt
