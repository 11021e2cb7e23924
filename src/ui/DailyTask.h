#pragma once
#include <array>
#include <memory>

#include "runtime/display/MovieClip.h"

// The daily-task page on the shell's top layer, under the coin counter: one instance (symbol "DailyTask" of
// the main package, with `btnClose` and the slots `task1` to `task3`). Each slot has `desc` and `view` (the
// task's description and picture, frame = the task's idx) and `status` (frame 1 open, frame 2 done, with the
// coin to collect `star`).
//
// show() fits the page to the stage, joins the top layer and draws the slots from today's tasks in drawn
// order; it does nothing while the page is on screen. Each slot keeps the idx of the task it shows, so a
// tap pays only a task of today that is done and not yet paid, and only once: a tap on a done task's star
// plays "FX_DAILY_TASK_REWARD", hides the star and pays the coin (doReward of DailyTaskController: the coin
// is in the stored balance from this moment); a small star (TPL_REWARD_STAR) then flies in 0.5 s from the
// star's place to the coin counter, where the coin shows and the counter's animation restarts, even when
// the page has been closed meanwhile. The close button plays "FX_CLICK", blocks the page's touches for 1 s,
// pulses (scale 1.2 and back, 0.3 s each) and then takes the page off the screen.
class DailyTask : public rt::MovieClip {
 public:
  static constexpr const char* SYMBOL = "DailyTask";
  static constexpr int kSlots = 3;
  static constexpr int kOpenFrame = 1, kDoneFrame = 2;
  static constexpr double kFlyMs = 500;
  static constexpr double kCounterInset = 100;  // the counter's place from the visible top-left
  static constexpr double kHookSeconds = 1;
  static constexpr double kPulseMs = 300, kPulseScale = 1.2;

  static std::shared_ptr<DailyTask> getInstance();
  static void registerClass();

  DailyTask();
  void show();

  // The idx of the task each slot shows (0 for a slot without a task).
  const std::array<int, kSlots>& slotIdx() const { return slotIdx_; }

 private:
  std::shared_ptr<rt::MovieClip> slot(int n) const;
  void onStarTap(rt::Event& e);
  void onCloseTap();
  void onClosed();
  void listenToStatus(rt::MovieClip& status, bool on);

  std::shared_ptr<rt::DisplayObject> btnClose_;
  std::array<int, kSlots> slotIdx_{};
};
