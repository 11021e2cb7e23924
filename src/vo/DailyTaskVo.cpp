/*
 * Converts a daily task to and from JSON, repairing what it can and adding a text to the caller's
 * list for each value it rejects. fromJson() settles idx first because the rest is built on it:
 * fresh() derives the taskId and the default flags, and the stored values are then checked one by
 * one. A bad idx ends the reading early, so the other keys of such a record are not reported.
 */
#include "vo/DailyTaskVo.h"

namespace {

constexpr const char* kIdx = "idx";
constexpr const char* kTaskId = "taskId";
constexpr const char* kComplete = "complete";
constexpr const char* kRewarded = "rewarded";

// The value at `key`, or null when the record has none.
const nlohmann::json* field(const nlohmann::json& record, const char* key) {
  auto it = record.find(key);
  // The pointer aims into the record, so it holds only while the record lives unchanged.
  return it == record.end() ? nullptr : &*it;
}

std::string shown(const nlohmann::json* value) {
  // Invalid UTF-8 is replaced in the text; with the default handler dump() would throw while a
  // problem is being reported.
  return value ? value->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) : "missing";
}

// The whole number within [lo, hi], or nothing (floats and texts do not count).
std::optional<int> wholeNumber(const nlohmann::json* value, int lo, int hi) {
  if (!value || !value->is_number_integer()) return std::nullopt;
  // Compared at 64 bits before narrowing, so 3000000000 fails the range check instead of being
  // squeezed into an int.
  auto n = value->get<int64_t>();
  if (n < lo || n > hi) return std::nullopt;
  return static_cast<int>(n);
}

// The record's flag at `key`; false, with the problem noted, when it is missing or not a Boolean.
bool flag(const nlohmann::json& record, const char* key, const std::string& where, std::vector<std::string>& problems) {
  const nlohmann::json* value = field(record, key);
  if (value && value->is_boolean()) return value->get<bool>();
  problems.push_back(where + "." + key + ": " + shown(value) + " is not a Boolean; set to false");
  return false;
}

}  // namespace

DailyTaskVo DailyTaskVo::fresh(int idx) { return DailyTaskVo{idx, kIdBase + idx, false, false}; }

nlohmann::json DailyTaskVo::toJson() const {
  return {{kIdx, idx}, {kTaskId, taskId}, {kComplete, complete}, {kRewarded, rewarded}};
}

std::optional<DailyTaskVo> DailyTaskVo::fromJson(const nlohmann::json& value, const std::string& where,
                                                 std::vector<std::string>& problems) {
  if (!value.is_object()) {
    problems.push_back(where + ": " + shown(&value) + " is not a task record; dropped");
    return std::nullopt;
  }
  const nlohmann::json* idxValue = field(value, kIdx);
  auto idx = wholeNumber(idxValue, kFirstIdx, kLastIdx);
  if (!idx) {
    problems.push_back(where + "." + kIdx + ": " + shown(idxValue) + " is not a whole number 1..20; record dropped");
    return std::nullopt;
  }
  DailyTaskVo task = fresh(*idx);
  const nlohmann::json* idValue = field(value, kTaskId);
  // Both bounds are the same, so only the exact id passes: for idx 7 that is 1007. The task
  // already holds it from fresh(), so a mismatch needs only the note.
  if (!wholeNumber(idValue, task.taskId, task.taskId)) {
    problems.push_back(where + "." + kTaskId + ": " + shown(idValue) + " is not " + std::to_string(task.taskId) +
                       "; set to it");
  }
  task.complete = flag(value, kComplete, where, problems);
  task.rewarded = flag(value, kRewarded, where, problems);
  return task;
}
