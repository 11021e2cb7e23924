/*
 * Tells the time from the system clock, or, once setStart has filled gFixed, from the stored start
 * plus what the run's clock has advanced since. localNow goes through now, so both follow the same
 * source, and reset empties gFixed to switch back.
 */
#include "runtime/app/WallClock.h"

#include <cstdio>
#include <optional>

#include "runtime/app/Clock.h"

namespace rt {

namespace {
struct Fixed {
  std::time_t start;
  double clockAtStart;
};
std::optional<Fixed> gFixed;
}  // namespace

std::time_t WallClock::now() {
  if (!gFixed) return std::time(nullptr);
  double elapsedMs = Clock::current().exact() - gFixed->clockAtStart;
  // Part seconds are cut off: 90500 ms after the start adds 90 s.
  return gFixed->start + static_cast<std::time_t>(elapsedMs / 1000.0);
}

std::tm WallClock::localNow() {
  std::time_t t = now();
  std::tm out{};
  localtime_r(&t, &out);
  return out;
}

std::optional<std::time_t> WallClock::parse(const std::string& text) {
  int y, mo, d, h, mi;
  char tail;
  // The last %c matches only when something follows the minutes, so exactly 5 conversions means no
  // tail: 2026-03-07T23:59 gives 5, the same text with a Z gives 6 and is refused.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d%c", &y, &mo, &d, &h, &mi, &tail) != 5) return std::nullopt;
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || y < 1970) return std::nullopt;
  std::tm t{};
  t.tm_year = y - 1900;
  t.tm_mon = mo - 1;
  t.tm_mday = d;
  t.tm_hour = h;
  t.tm_min = mi;
  // -1 leaves it to mktime to work out whether daylight saving applies on that date.
  t.tm_isdst = -1;
  std::time_t start = std::mktime(&t);
  if (start == static_cast<std::time_t>(-1)) return std::nullopt;
  return start;
}

bool WallClock::setStart(const std::string& text) {
  std::optional<std::time_t> start = parse(text);
  if (!start) return false;
  gFixed = Fixed{*start, Clock::current().exact()};
  return true;
}

void WallClock::reset() { gFixed.reset(); }

std::string WallClock::dayText(const std::tm& t) {
  return std::to_string(t.tm_year + 1900) + "-" + std::to_string(t.tm_mon + 1) + "-" + std::to_string(t.tm_mday);
}

}  // namespace rt
