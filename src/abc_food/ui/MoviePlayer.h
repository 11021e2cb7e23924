#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "runtime/display/DisplayContainer.h"
#include "runtime/display/Shape.h"
#include "runtime/events/Event.h"
#include "runtime/video/VideoStream.h"
#include "ui/IPopPage.h"

class ExEvent;
class ProgressBar;

// The food cartoon player: a full-screen page in the shell's second layer that plays the local cartoon
// VIDEO on the stage's video plane, over and over, with a control bar (ProgressBar) that slides away after
// 3000 ms without a press. The shell's back button closes it (IPopPage).
//
// show(): the music falls silent, every other layer of the shell except the back button is hidden (and
// given back its own visibility at onClose), "PopupShowed" bubbles up, and the cartoon starts from its
// beginning with the bar up and its button on the playing look. The first show opens the local connection
// and makes the stream (volume 1), which starts playing once the connection is ready (if the player is
// still shown). The plane's viewport (the 2350 x 1440 canvas centred on the stage at the stage fit's scale)
// and the stream's attachment are set again at every show and play, so a resized window or another player
// that took the plane in between cannot leave the cartoon misplaced or dark.
// While shown, a play position past 10 s marks the daily task TASK_WATCH_MOVIE (every frame; the task
// counts once). A cartoon that cannot be played leaves a debug line and the back button.
class MoviePlayer : public rt::DisplayContainer, public IPopPage {
 public:
  static constexpr const char* VIDEO = "swfs/video";
  static constexpr double CANVAS_W = 2350, CANVAS_H = 1440;
  static constexpr double DESIGN_W = 1920, DESIGN_H = 1080;
  static constexpr double BAR_HIDE_MS = 3000;
  static constexpr double BAR_TWEEN_MS = 300;
  static constexpr double TASK_AFTER_S = 10;

  static std::shared_ptr<MoviePlayer> getInstance();
  MoviePlayer();

  void show();
  void onClose() override;

  // For tests and the scenario driver.
  const std::shared_ptr<rt::VideoStream>& stream() const { return stream_; }
  const std::shared_ptr<ProgressBar>& playBar() const { return playBar_; }
  bool isPlaying() const { return isPlaying_; }
  bool isPBarShow() const { return isPBarShow_; }
  double duration() const { return duration_; }

 private:
  void onConnected();
  void onNotice(const rt::VideoNotice& notice);
  void playFromStart();
  void takePlane();
  void startProgress(bool on);
  void checkProgress();
  void checkActive();
  void onDown();
  void handlePBEvent(ExEvent& e);
  void slideBar(bool up);

  std::shared_ptr<ProgressBar> playBar_;
  std::shared_ptr<rt::Shape> touchShape_;
  std::shared_ptr<rt::VideoStream> stream_;
  bool connecting_ = false;
  bool isPlaying_ = false;
  bool isPBarShow_ = false;
  bool isDraging_ = false;
  bool progressRunning_ = false;
  double showY_ = 0, hideY_ = 0;
  uint32_t stamp_ = 0;
  double duration_ = -1;
  std::vector<std::pair<std::weak_ptr<rt::DisplayObject>, bool>> dict_;
};
