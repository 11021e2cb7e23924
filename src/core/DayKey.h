#pragma once
#include <cstdint>
#include <optional>
#include <string>

// A calendar day written as the stores write it: year "-" month "-" day, month from 1, no leading zeros
// ("2026-3-7"). dayNumber counts whole calendar days (days since 1970-1-1), so two keys compare by dates
// alone, whatever the length of the days between them (a clock change makes a day 23 or 25 hours long).
class DayKey {
 public:
  // The day's number, or nothing for a text that is not exactly such a key of a real date (leading zeros,
  // spaces, a 30th of February, a year before 1970 or after 9999 are not).
  static std::optional<int64_t> dayNumber(const std::string& key);
  static bool valid(const std::string& key) { return dayNumber(key).has_value(); }
};
