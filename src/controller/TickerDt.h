#pragma once
#include <cmath>

#include <nlohmann/json.hpp>

// The milliseconds of a "Ticker" payload's dt; 0 when it is missing, not a number, negative or not finite,
// so that a malformed payload moves and counts nothing.
inline double tickerDt(const nlohmann::json& payload) {
  if (!payload.is_object()) return 0;
  auto it = payload.find("dt");
  if (it == payload.end() || !it->is_number()) return 0;
  double dt = it->get<double>();
  return std::isfinite(dt) && dt > 0 ? dt : 0;
}
