#pragma once
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

// The yardstick every bench figure is also given in: the median time of one memcpy of a 1920x1080 ARGB
// frame, taken in the same run (so a loaded machine slows both alike).
class Yardstick {
 public:
  static constexpr int kWidth = 1920, kHeight = 1080;
  static constexpr int kRounds = 100;

  Yardstick() : copyMs_(measure()) {}
  double copyMs() const { return copyMs_; }
  // `ms` as a multiple of the frame copy.
  double times(double ms) const { return copyMs_ > 0 ? ms / copyMs_ : 0; }

 private:
  static double measure() {
    using Clock = std::chrono::steady_clock;
    std::vector<uint32_t> from(kWidth * kHeight, 0x12345678u), to(from.size());
    std::vector<double> ms;
    for (int i = 0; i < kRounds; ++i) {
      auto t0 = Clock::now();
      std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      from[i] = to[from.size() - 1 - i];  // keeps the copies from being folded away
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
  }

  double copyMs_;
};
