#pragma once
#include <algorithm>
#include <cmath>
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

// Time is kept in units of 1/600 ms, so a frame of 1000/60 ms is exact and sixty frames make 1000 ms.
class ManualClock : public Clock {
 public:
  static constexpr double kUnitsPerMs = 600;
  uint32_t now() const override { return static_cast<uint32_t>(units_ / static_cast<int64_t>(kUnitsPerMs)); }
  double exact() const override { return units_ / kUnitsPerMs; }
  // Negative and NaN steps are ignored; huge ones are capped at a day.
  void advance(double ms) {
    if (ms > 0) units_ += static_cast<int64_t>(std::llround(std::min(ms, kMaxStepMs) * kUnitsPerMs));
  }
  void set(double ms) { units_ = static_cast<int64_t>(std::llround(ms * kUnitsPerMs)); }

 private:
  static constexpr double kMaxStepMs = 86400000;
  int64_t units_ = 0;
};

}  // namespace rt
