#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/store/Store.h"
#include "vo/DailyTaskVo.h"

// The child's daily tasks: each calendar day (local time, "2026-3-7") three different tasks out of twenty,
// drawn uniformly with the app's random source, kept with their flags in the store "dailyTask" ({"version":
// "1", "date", "tasks"}). Activities report themselves with checkTask; the task page lists getTaskInfo and
// pays coins through doReward. Every change is written to the store at once.
//
// Tasks are drawn only by init, once per run: a run that goes past midnight keeps the previous day's tasks
// until the next start, and a new draw drops the previous day's tasks with their flags. Before init there
// are no tasks and the calls below change nothing.
class DailyTaskController {
 public:
  static constexpr const char* STORE_NAME = "dailyTask";
  static constexpr const char* VERSION = "1";
  static constexpr int kTasksPerDay = 3;
  static constexpr int kTaskCoins = 1;  // what a done task pays

  // The id each activity reports (DailyTaskVo::kIdBase + the task's idx).
  static constexpr int TASK_GET_ALL_POTATOS = 1001;
  static constexpr int TASK_MATCH_SHAPE_UNDERSEA = 1002;
  static constexpr int TASK_PICK_ORANGE = 1003;
  static constexpr int TASK_HATCH_THE_CHICKEN = 1004;
  static constexpr int TASK_COLOR_THE_UNICORN = 1005;
  static constexpr int TASK_FEED_CAT = 1006;
  static constexpr int TASK_LINK_DOTS_BAT = 1007;
  static constexpr int TASK_LINK_DOTS_ICECREAM = 1008;
  static constexpr int TASK_GET_ALL_CARROTS = 1009;
  static constexpr int TASK_PICK_APPLES = 1010;
  static constexpr int TASK_MAKE_A_PIZZA = 1011;
  static constexpr int TASK_HIDE_AND_SEEK = 1012;
  static constexpr int TASK_MATCH_SHAPE_FOREST = 1013;
  static constexpr int TASK_FEED_RABBIT = 1014;
  static constexpr int TASK_WATCH_MOVIE = 1015;
  static constexpr int TASK_REVIEW_3_CARDS = 1016;
  static constexpr int TASK_COLOR_PEACOCK = 1017;
  static constexpr int TASK_HATCH_DINOSAUR = 1018;
  static constexpr int TASK_MAKE_CAKE = 1019;
  static constexpr int TASK_TRACE_A_LETTER = 1020;

  // The app's single instance, created on first use. Tests make their own instances.
  static DailyTaskController& getInstance();

  // Opens the store and checks what it holds: without "version" "1" it is reset to {"version": "1", "date":
  // "", "tasks": []}; a "date" that is not a text becomes "", a "tasks" that is not a list becomes [], and a
  // task record that cannot be read is dropped (the others keep their order; see DailyTaskVo::fromJson), as
  // are a repeated idx and records past the third. Each such problem is logged and the record written at
  // once. Then, when the stored day is not today, three new tasks are drawn and written. Later calls do
  // nothing.
  void init();
  // Forgets the tasks and the store, as before init at the start of a run (each test starts so).
  void reset();

  // Marks today's open task with that id complete and writes the store; an id that is not among today's
  // tasks, or whose task is complete already, changes and writes nothing (activities may report repeatedly).
  void checkTask(int taskId);

  // A copy of today's tasks in drawn order (three, or fewer when the stored list lost records today).
  std::vector<DailyTaskVo> getTaskInfo() const { return tasks_; }

  // Marks today's task with that idx (1..20, not the task id) rewarded, complete or not, and writes the
  // store; an idx not among today's tasks is ignored. A task that was complete and not yet rewarded pays its
  // coin (kTaskCoins) into the balance in the same write (GameData::payCoins), so the coin is never lost
  // nor paid twice; returns the coins paid (0 for any other task).
  int doReward(int idx);

  // The day of the tasks ("" before init).
  const std::string& date() const { return date_; }

  // Three different tasks, all open, in a uniformly random order from rt::Random.
  static std::vector<DailyTaskVo> draw();

 private:
  void resetIfOtherVersion();
  void readRecord();
  void setRecord();  // puts the tasks into the record, unwritten
  void write();

  std::shared_ptr<rt::Store> store_;
  std::string date_;
  std::vector<DailyTaskVo> tasks_;
};
