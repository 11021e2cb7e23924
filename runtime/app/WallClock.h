#pragma once
#include <ctime>
#include <optional>
#include <string>

namespace rt {

// Local calendar time for the app (days of daily tasks and logins). Real by default; a run may fix the
// start (--now YYYY-MM-DDTHH:MM, local time in the process's TZ), after which it advances with the run's
// clock (rt::Clock), so headless runs can cross midnight on the manual clock.
class WallClock {
 public:
  // Local time now.
  static std::tm localNow();
  // Seconds since the epoch now.
  static std::time_t now();
  // The local time that a YYYY-MM-DDTHH:MM text names; none when the text is not of that form.
  static std::optional<std::time_t> parse(const std::string& text);
  // Fixes the start; false (and no change) when the text is not YYYY-MM-DDTHH:MM.
  static bool setStart(const std::string& text);
  static void reset();  // back to the real time
  // The day as year-month-day without leading zeros, month from 1 ("2026-3-7").
  static std::string dayText(const std::tm& t);
};

}  // namespace rt
