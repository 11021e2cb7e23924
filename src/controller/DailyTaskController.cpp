/*
 * Keeps the day's tasks in a store and pays for the finished ones. init opens the store, resets it
 * when the version differs, repairs what it reads, and draws a new set if the stored date is not
 * today. From then on checkTask marks tasks complete and doReward pays for them, both working on
 * the list in memory and saving it. Before init, or after reset, that list is empty and both do
 * nothing.
 */
#include "controller/DailyTaskController.h"

#include <algorithm>
#include <utility>

#include "core/StoreCheck.h"
#include "log.h"
#include "runtime/app/Random.h"
#include "runtime/app/WallClock.h"
#include "vo/GameData.h"

namespace {

constexpr const char* kVersion = "version";
constexpr const char* kDate = "date";
constexpr const char* kTasks = "tasks";

// Compact text for log lines. Invalid UTF-8 is replaced, because dump would otherwise throw on a
// damaged stored text.
std::string shown(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

DailyTaskController& DailyTaskController::getInstance() {
  static DailyTaskController instance;
  return instance;
}

void DailyTaskController::init() {
  // An open store means the day is already set up. The date is not compared again until reset
  // drops the store and init runs anew.
  if (store_) return;
  store_ = rt::Store::open(STORE_NAME);
  resetIfOtherVersion();
  readRecord();
  std::string today = rt::WallClock::dayText(rt::WallClock::localNow());
  // A store that was just reset has the date "", which differs from today and so leads to a draw.
  if (today != date_) {
    date_ = today;
    tasks_ = draw();
    write();
  }
}

void DailyTaskController::reset() {
  store_.reset();
  date_.clear();
  tasks_.clear();
}

void DailyTaskController::resetIfOtherVersion() {
  nlohmann::json version = std::as_const(*store_).get(kVersion);
  if (version == VERSION) return;
  log(*this,
      std::string("store ") + STORE_NAME + ": version " + (version.is_null() ? "missing" : shown(version)) + ", reset");
  store_->clear();
  store_->set(kVersion, VERSION);
  store_->set(kDate, "");
  store_->set(kTasks, nlohmann::json::array());
  store_->flush();
}

void DailyTaskController::readRecord() {
  StoreCheck check(*store_);
  date_ = check.text(kDate, "");

  std::vector<std::string> problems;
  tasks_.clear();
  nlohmann::json tasks = std::as_const(*store_).get(kTasks);
  if (!tasks.is_array()) {
    problems.push_back(std::string(kTasks) + ": " + shown(tasks) + " is not a list; set to []");
    tasks = nlohmann::json::array();
  }
  for (size_t i = 0; i < tasks.size(); ++i) {
    std::string where = std::string(kTasks) + "[" + std::to_string(i) + "]";
    auto task = DailyTaskVo::fromJson(tasks[i], where, problems);
    if (!task) continue;
    // The first entry with an idx wins: of two tasks with idx 3, the later one is dropped. This
    // test precedes the size test, so a repeat is reported as a repeat even when the list is full.
    bool repeated = std::any_of(tasks_.begin(), tasks_.end(), [&](const DailyTaskVo& t) { return t.idx == task->idx; });
    if (repeated) {
      problems.push_back(where + ": idx " + std::to_string(task->idx) + " is already a task of the day; dropped");
    } else if (tasks_.size() == kTasksPerDay) {
      problems.push_back(where + ": more than " + std::to_string(kTasksPerDay) + " tasks; dropped");
    } else {
      tasks_.push_back(*task);
    }
  }

  for (const std::string& problem : problems) logWarning(*this, std::string("store ") + STORE_NAME + ": " + problem);
  // Repairs are saved in one write after the loop, so the same problems are not reported again at
  // the next start.
  if (check.repaired() || !problems.empty()) write();
}

// Only sets the values, without a flush, so that doReward can leave the saving to the coin
// payment.
void DailyTaskController::setRecord() {
  nlohmann::json tasks = nlohmann::json::array();
  for (const DailyTaskVo& task : tasks_) tasks.push_back(task.toJson());
  store_->set(kVersion, VERSION);
  store_->set(kDate, date_);
  store_->set(kTasks, std::move(tasks));
}

void DailyTaskController::write() {
  setRecord();
  store_->flush();
}

void DailyTaskController::checkTask(int taskId) {
  for (DailyTaskVo& task : tasks_) {
    // One call completes one task. If two open tasks share a taskId, the second needs another
    // call.
    if (task.taskId == taskId && !task.complete) {
      task.complete = true;
      write();
      return;
    }
  }
}

int DailyTaskController::doReward(int idx) {
  for (DailyTaskVo& task : tasks_) {
    if (task.idx != idx) continue;
    // Must be read before the flag is set on the next line; a second call for the same task then
    // finds it rewarded and pays 0.
    const bool pays = task.complete && !task.rewarded;
    task.rewarded = true;
    if (!pays) {
      write();
      return 0;
    }
    // The record goes into the store first, so the reward mark is already there when payCoins
    // receives that store.
    setRecord();
    GameData::payCoins(kTaskCoins, store_);
    return kTaskCoins;
  }
  return 0;
}

std::vector<DailyTaskVo> DailyTaskController::draw() {
  std::vector<DailyTaskVo> all;
  for (int idx = DailyTaskVo::kFirstIdx; idx <= DailyTaskVo::kLastIdx; ++idx) all.push_back(DailyTaskVo::fresh(idx));
  // The pool holds each idx once, so cutting the shuffled list to kTasksPerDay gives a random set
  // without repeats.
  rt::Random::instance().shuffle(all);
  all.resize(kTasksPerDay);
  return all;
}
