/*
 * Each reader fetches one key, tests it and returns a usable value; when the stored one does not
 * fit, repair() logs it, puts the replacement in the store and sets repaired_. That flag is what
 * finish() goes by, so it must be called after the last read for the repairs to be flushed
 * together.
 */
#include "core/StoreCheck.h"

#include <cmath>
#include <set>

#include "log.h"

// The range is tested on the truncated double, before a caller casts to int32_t: 4000000000 is
// refused instead of overflowing the cast, while -0.5 truncates to zero and passes a minimum of 0.
bool StoreCheck::fits(const nlohmann::json& value, int32_t min, int32_t max) {
  if (!value.is_number()) return false;
  double number = value.get<double>();
  return std::isfinite(number) && std::trunc(number) >= min && std::trunc(number) <= max;
}

void StoreCheck::repair(const std::string& key, const nlohmann::json& found, nlohmann::json value) {
  logWarning("StoreCheck", "store " + store_.name() + ": key " + key + " had " + found.dump() + ", set to " + value.dump());
  store_.set(key, std::move(value));
  repaired_ = true;
}

int32_t StoreCheck::integer(const std::string& key, int32_t fallback, int32_t min, int32_t max) {
  nlohmann::json found = store_.get(key);
  if (fits(found, min, max)) return static_cast<int32_t>(std::trunc(found.get<double>()));
  repair(key, found, fallback);
  return fallback;
}

std::string StoreCheck::text(const std::string& key, const std::string& fallback) {
  nlohmann::json found = store_.get(key);
  if (found.is_string()) return found.get<std::string>();
  repair(key, found, fallback);
  return fallback;
}

std::string StoreCheck::text(const std::string& key, const std::string& fallback,
                             const std::function<bool(const std::string&)>& accept) {
  nlohmann::json found = store_.get(key);
  // The type test comes first, since get<std::string>() throws on a value that is not a string.
  if (found.is_string() && accept(found.get<std::string>())) return found.get<std::string>();
  repair(key, found, fallback);
  return fallback;
}

std::vector<std::string> StoreCheck::textList(const std::string& key, const std::vector<std::string>& fallback,
                                              const std::function<bool(const std::string&)>& accept) {
  nlohmann::json found = store_.get(key);
  if (!found.is_array()) {
    repair(key, found, fallback);
    return fallback;
  }
  std::vector<std::string> kept;
  std::set<std::string> seen;
  for (const auto& entry : found) {
    if (!entry.is_string()) continue;
    std::string word = entry.get<std::string>();
    // A refused word never enters `seen`; insert() reports false for a word already kept.
    if ((accept && !accept(word)) || !seen.insert(word).second) continue;
    kept.push_back(std::move(word));
  }
  // Entries are only ever dropped, so equal sizes mean nothing changed. For example ["a", 3, "a"]
  // keeps ["a"], and 1 against 3 triggers the repair.
  if (kept.size() != found.size()) repair(key, found, kept);
  return kept;
}

std::vector<int32_t> StoreCheck::integerList(const std::string& key, size_t length, int32_t min, int32_t max) {
  nlohmann::json found = store_.get(key);
  std::vector<int32_t> slots(length, 0);
  if (!found.is_array()) {
    repair(key, found, slots);
    return slots;
  }
  // A wrong length alone calls for a repair. With length 3, [4, "x"] becomes [4, 0, 0]; a fraction
  // such as 2.7 is returned as 2 without one.
  bool clean = found.size() == length;
  for (size_t i = 0; i < length && i < found.size(); ++i) {
    if (fits(found[i], min, max)) {
      slots[i] = static_cast<int32_t>(std::trunc(found[i].get<double>()));
    } else {
      clean = false;
    }
  }
  if (!clean) repair(key, found, slots);
  return slots;
}

bool StoreCheck::finish() { return !repaired_ || store_.flush(); }
