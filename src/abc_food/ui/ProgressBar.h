#pragma once
#include <memory>
#include <optional>

#include "runtime/display/MovieClip.h"
#include "runtime/events/Event.h"

class ExEvent;

// The food cartoon's control bar (symbol and class "ProgressBar" of the main package): the strip
// `ctrlBarBg`, the track `pbarBg`, its filled part `progressBar` masked by `pbarMask`, the play and pause
// button `playMc` (frame 1 while paused, 2 while playing) and the `thumb`.
//
// When it first comes on the stage it lays itself out along the stage's bottom edge (in its own
// coordinates, at the stage fit's scale) and keeps that layout. It reports through a bubbling-free ExEvent
// of type EVENT_PB whose data has `action`: "Play" / "Pause" (a tap on the button, by the look it now
// shows), "DragStart" / "DragStop" (the thumb pressed and released by the same touch), "Seek" with
// `position` 0..1 (each move of the touch holding the thumb, or a press on the track). Only the touch that
// pressed the thumb moves it; setProgress does nothing while it is held or while the bar is off the stage.
class ProgressBar : public rt::MovieClip {
 public:
  static constexpr const char* CLASS = "ProgressBar";
  static constexpr const char* EVENT_PB = "progress_bar_event";
  static constexpr double BAR_HEIGHT = 157;

  ProgressBar();
  ~ProgressBar() override;

  // The button shows the playing look (frame 2).
  void show();
  // Places the filled part and the thumb at `fraction` of the track.
  void setProgress(double fraction);
  bool isDraging() const { return isDraging_; }
  double thumbX() const;

 private:
  void onAdded();
  void layout();
  void onPlayTap();
  void onThumbDown(rt::PointerEvent& e);
  void onTrackDown(rt::PointerEvent& e);
  void onStageMove(rt::PointerEvent& e);
  void onStageUp(rt::PointerEvent& e);
  void listenToStage(bool on);
  void placeFill(double rightEnd);
  void send(const char* action, std::optional<double> position = std::nullopt);
  double localX(const rt::PointerEvent& e) const;

  std::shared_ptr<rt::DisplayObject> ctrlBarBg_, pbarBg_, progressBar_, pbarMask_, thumb_;
  std::shared_ptr<rt::MovieClip> playMc_;
  bool laidOut_ = false;
  double maxX = 0, offset = 0, minX = 0;
  bool isDraging_ = false;
  struct TouchInfo {
    int id = 0;
    rt::Point start;
    double grab = 0;  // touch x - thumb x at the press
  } touchInfo;
  rt::Stage* dragStage_ = nullptr;
  std::weak_ptr<const void> dragStageLife_;
};
