#pragma once
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace rt {

// The app's one random source: seeded from the device unless the run gives a seed (--seed), so a seeded
// run makes the same choices every time. shuffle() is a uniform Fisher-Yates shuffle.
class Random {
 public:
  static Random& instance();
  void seed(uint32_t s) { engine_.seed(s); }
  // A whole number in [0, n); 0 when n <= 0.
  int nextInt(int n);
  // A number in [0, 1).
  double next01();
  template <class T>
  void shuffle(std::vector<T>& items) {
    for (size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[static_cast<size_t>(nextInt(int(i)))]);
  }

 private:
  Random();
  std::mt19937 engine_;
};

}  // namespace rt
