#pragma once
#include <memory>
#include <string>

#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/events/Event.h"

class VPlayerAndroid;

// The catalogue player's control bar, made on the bar art of the interface package (`playMc` frame 1 the
// paused look, 2 the playing look; `btnFullScreen` frame 1 normal size, 2 full screen; `timeTxt`; `thumb`;
// the track `pbarBg`; the filled part `progressBar` masked by `pbarMask`; the strip `ctrlBarBg`).
// It listens to plain pointer events (the primary touch). The play button pulses and asks the player to
// play or pause (its look changes only through the player's notices); the thumb's drag listens on the
// player screen's art (`parentC`) and ends in onCtrlBarDragStop with the thumb's fraction; the full-screen
// button lays the bar out for the new size and tells the player.
class CtrlBar : public rt::Object {
 public:
  static constexpr double THUMB_MIN = 213, THUMB_MAX = 1096;
  static constexpr double DESIGN_W = 1920;

  explicit CtrlBar(std::shared_ptr<rt::MovieClip> art);
  ~CtrlBar() override;

  VPlayerAndroid* vp = nullptr;  // the player it drives (its owner)

  void reset();
  void setProgress(double fraction);
  void setDuration(double seconds);
  void setTime(double seconds);
  void setPlay();
  void setPause();
  void setResume() { setPlay(); }
  void setFinished() { setPause(); }

  // hh:mm:ss or mm:ss, each part two digits at least (see formatTime's table in the tests).
  static std::string formatTime(double seconds, bool hasHour);

  const std::shared_ptr<rt::MovieClip>& art() const { return art_; }
  std::string text() const { return timeTxt_ ? timeTxt_->text() : ""; }
  bool isFullScreen() const { return isFullScreen_; }
  double thumbMin() const { return thumbMin_; }
  double thumbMax() const { return thumbMax_; }

 private:
  void onFullScreenTap();
  void onPlayTap();
  void onThumbDown(rt::PointerEvent& e);
  void onDragMove(rt::PointerEvent& e);
  void onDragUp(rt::PointerEvent& e);
  void listenOnParent(bool on);
  void layout();
  void placeFill(double end);
  void showText();
  double pointerX(const rt::PointerEvent& e) const;

  std::shared_ptr<rt::MovieClip> art_, playMc_, btnFullScreen_;
  std::shared_ptr<rt::DisplayObject> thumb_, pbarBg_, progressBar_, pbarMask_, ctrlBarBg_;
  std::shared_ptr<rt::TextField> timeTxt_;
  std::string durationStr_ = "00:00";
  double duration_ = 0;
  bool hasHour_ = false;
  double time_ = 0;
  std::weak_ptr<rt::DisplayObject> parentC_;
  double thumbMin_ = THUMB_MIN, thumbMax_ = THUMB_MAX;
  bool isFullScreen_ = false;
  double baseScale_ = 1;
  double touchedX_ = 0, touchedOffsetX_ = 0;
  double progress_ = 0;
  bool dragging_ = false;
};
