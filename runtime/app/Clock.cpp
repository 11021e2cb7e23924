/*
 * Gives out the installed clock, or else a real one that counts steadily from its construction, so
 * changes to the system time don't move it.
 */
#include "runtime/app/Clock.h"

#include <chrono>

namespace rt {

namespace {
Clock* gInstalled = nullptr;

int64_t steadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

Clock& Clock::current() {
  static RealClock real;
  return gInstalled ? *gInstalled : real;
}

void Clock::install(Clock* clock) { gInstalled = clock; }

RealClock::RealClock() : startNs_(steadyNs()) {}
// At 2,900,000 ns this reads 2 while exact() reads 2.9; it wraps after about 49.7 days.
uint32_t RealClock::now() const { return static_cast<uint32_t>((steadyNs() - startNs_) / 1000000); }
double RealClock::exact() const { return (steadyNs() - startNs_) / 1e6; }

}  // namespace rt
