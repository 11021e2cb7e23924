#pragma once
#include <memory>

#include "runtime/anim/Tween.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/Event.h"

// The settings gear of the heads-up layer (symbol "SettingPage", placed in CrossPromo as `btnSetting`): the
// gear `btn` and the drop-down `view` with `btnHome` and `btnDailyTask`. The drop-down shows through a
// window (0, s, 100 wide, 279 - s high) of `view`: s is 279 when closed, 0 when open.
//
// A press on the gear plays "FX_CLICK", blocks the gear for a frame and opens (the gear turns a full turn
// and the drop-down unrolls in OPEN_MS) or closes (the reverse). While open, a press anywhere on the stage
// closes it. `btnHome` sends "GoMap", `btnDailyTask` opens the daily-task page; both then close it.
class SettingPage : public rt::MovieClip {
 public:
  static constexpr const char* SYMBOL = "SettingPage";
  static constexpr double OPEN_MS = 500;
  static constexpr double CLOSED_TOP = 279;
  static constexpr double WINDOW_WIDTH = 100;

  // The instance placed in the heads-up layer (null before the layer exists).
  static std::shared_ptr<SettingPage> getInstance();
  static void registerClass();

  SettingPage();
  ~SettingPage() override;

  bool isOpen() const { return open_; }
  double windowTop() const { return top_; }

 private:
  void onAdded();
  void onGearPress(rt::Event& e);
  void onStagePress(rt::Event& e);
  void onHomePress(rt::Event& e);
  void onTaskPress(rt::Event& e);
  void open();
  void close();
  void setTop(double s);
  void watchStage(bool on);

  bool open_ = false;
  double top_ = CLOSED_TOP;
  rt::Tween gearTween_, windowTween_;
  bool watching_ = false;
};
