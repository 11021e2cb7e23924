/*
 * Draws from one shared engine, so a draw by one caller shifts what later callers get.
 */
#include "runtime/app/Random.h"

namespace rt {

Random& Random::instance() {
  static Random r;
  return r;
}

Random::Random() : engine_(std::random_device{}()) {}

int Random::nextInt(int n) {
  if (n <= 0) return 0;
  // Both bounds are inclusive, hence n - 1.
  return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

double Random::next01() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

}  // namespace rt
