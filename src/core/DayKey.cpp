#include "core/DayKey.h"

#include <cstdio>

namespace {

constexpr int kFirstYear = 1970, kLastYear = 9999;

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysIn(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap(y) ? 29 : kDays[m - 1];
}

// Days from 1970-1-1 to the date (the proleptic Gregorian calendar).
int64_t daysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  const int64_t era = y / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace

std::optional<int64_t> DayKey::dayNumber(const std::string& key) {
  int y = 0, m = 0, d = 0;
  char tail = 0;
  if (std::sscanf(key.c_str(), "%5d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return std::nullopt;
  if (y < kFirstYear || y > kLastYear || m < 1 || m > 12 || d < 1 || d > daysIn(y, m)) return std::nullopt;
  // Only the exact written form: no sign, zeros, spaces or other digits that sscanf lets through.
  if (key != std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(d)) return std::nullopt;
  return daysFromCivil(y, m, d);
}
