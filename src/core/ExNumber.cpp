/*
 * Both ways of changing the number end in changeTo, which stores before it broadcasts, so
 * callbacks read the new value.
 */
#include "core/ExNumber.h"

#include <cmath>

void ExNumber::changeTo(int32_t value) {
  raw_ = value;
  nlohmann::json payload = nlohmann::json::object();
  listener_.broadcast(CHANGE, &payload);
}

void ExNumber::add(double n) { changeTo(raw_ + static_cast<int32_t>(std::trunc(n))); }
