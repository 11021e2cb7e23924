#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/store/Store.h"

// Reads the keys of a store record with their types and ranges checked. A key whose value does not fit
// (missing, wrong type, out of range) is set to its default in the record, the repair is written to the
// debug log naming the store, the key and the value, and finish() writes the record at once. A bad key
// never touches the others, so one corrupted value cannot cost a child the rest of the record.
class StoreCheck {
 public:
  static constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();

  explicit StoreCheck(rt::Store& store) : store_(store) {}

  // A number in [min, max], truncated toward zero; anything else becomes `fallback`.
  int32_t integer(const std::string& key, int32_t fallback, int32_t min = 0, int32_t max = kMaxInt);
  // A text; anything else becomes `fallback`.
  std::string text(const std::string& key, const std::string& fallback);
  // A text that passes `accept`; anything else becomes `fallback`.
  std::string text(const std::string& key, const std::string& fallback,
                   const std::function<bool(const std::string&)>& accept);
  // A list of texts: the entries that are texts and pass `accept` stay, in order (an entry met again is
  // dropped); a value that is not a list becomes `fallback`.
  std::vector<std::string> textList(const std::string& key, const std::vector<std::string>& fallback,
                                    const std::function<bool(const std::string&)>& accept = {});
  // A list of `length` numbers in [min, max], by slot: a slot that does not fit becomes 0 (the others keep
  // their places), missing slots are 0 and slots past `length` are dropped; not a list: `length` zeros.
  std::vector<int32_t> integerList(const std::string& key, size_t length, int32_t min = 0, int32_t max = kMaxInt);

  // Whether a key was repaired; finish() writes the record when one was (true when nothing needed it or the
  // write succeeded).
  bool repaired() const { return repaired_; }
  bool finish();

 private:
  static bool fits(const nlohmann::json& value, int32_t min, int32_t max);
  void repair(const std::string& key, const nlohmann::json& found, nlohmann::json value);

  rt::Store& store_;
  bool repaired_ = false;
};
