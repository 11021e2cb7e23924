#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

// One of the day's daily tasks as the store "dailyTask" keeps it: {"idx", "taskId", "complete",
// "rewarded"}. `idx` (1..20) numbers the task and is also the frame of its picture and description on the
// task page; `taskId` is always kIdBase + idx, the id its activity reports; `complete` says the activity was
// done today, `rewarded` that the task's coin was collected.
struct DailyTaskVo {
  static constexpr int kFirstIdx = 1;
  static constexpr int kLastIdx = 20;
  static constexpr int kIdBase = 1000;

  int idx = kFirstIdx;
  int taskId = kIdBase + kFirstIdx;
  bool complete = false;
  bool rewarded = false;

  // An open, unrewarded task with that number.
  static DailyTaskVo fresh(int idx);
  static bool isValidIdx(int idx) { return idx >= kFirstIdx && idx <= kLastIdx; }

  nlohmann::json toJson() const;

  // Reads a stored record, naming each value that does not fit in `problems` ("<where>.<key>: <value> ...").
  // Returns nothing when the value is not an object or its "idx" is not a whole number 1..20: such a record
  // cannot be repaired. Otherwise the record, with every other key that does not fit set to its default
  // ("taskId" to kIdBase + idx, a flag that is not a Boolean to false).
  static std::optional<DailyTaskVo> fromJson(const nlohmann::json& value, const std::string& where,
                                             std::vector<std::string>& problems);

  bool operator==(const DailyTaskVo&) const = default;
};
