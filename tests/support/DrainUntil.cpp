/*
 * Polls a predicate between drains of the main queue, with a short sleep after each miss;
 * drainFor() is the same loop with a predicate that never holds.
 */
#include "tests/support/DrainUntil.h"

#include <chrono>
#include <thread>

#include "runtime/app/MainQueue.h"

namespace rt::test {

namespace {
constexpr auto kIdleStep = std::chrono::milliseconds(1);
}

bool drainUntil(const std::function<bool()>& done, int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (true) {
    MainQueue::instance().drain();
    // Tested before the deadline, so even a timeout of 0 gets one drain and one check.
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kIdleStep);
  }
}

void drainFor(int ms) {
  drainUntil([] { return false; }, ms);
}

}  // namespace rt::test
