/*
 * Fills the task store with fresh tasks under today's date and has the controller load them, then
 * lets a test look up one task's completion by id.
 */
#include "tests/support/TodaysTasks.h"

#include "controller/DailyTaskController.h"
#include "runtime/app/WallClock.h"
#include "runtime/store/Store.h"
#include "vo/DailyTaskVo.h"

void setTodaysTasks(const std::vector<int>& idxs) {
  auto store = rt::Store::open(DailyTaskController::STORE_NAME);
  nlohmann::json list = nlohmann::json::array();
  for (int idx : idxs) list.push_back(DailyTaskVo::fresh(idx).toJson());
  store->data() = {{"version", "1"}, {"date", rt::WallClock::dayText(rt::WallClock::localNow())}, {"tasks", list}};
  // Comes after the record is in place, since this is what makes the controller read it.
  DailyTaskController::getInstance().init();
}

bool todaysTaskDone(int taskId) {
  for (const auto& t : DailyTaskController::getInstance().getTaskInfo()) {
    if (t.taskId == taskId) return t.complete;
  }
  return false;
}
