#pragma once
#include <memory>
#include <string>

#include "media/ThumbsList.h"
#include "media/VPlayerAndroid.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"

class ThumbEvent;

// The catalogue's player screen, on the interface package's `moviesView` art (`bg`, `btnBack`, the player
// art `vplayer` and the strip art `movieList`): the episode plays on VPlayerAndroid beside (phone) or above
// (tablet, W / H below 1.4) the thumbnail strip; at its end the next episode plays (none after the last);
// a thumbnail plays its episode; full screen hides the strip and the background; on a tablet the back
// button comes and goes with the control bar. The background is masked everywhere but the video's
// rectangle, where the video plane beneath shows. Back closes the stream (no COMPLETE follows) and returns
// to the list with the app's sound on.
class MoviePlay : public rt::Object {
 public:
  static constexpr double PAD_RATIO = 1.4;

  static std::shared_ptr<MoviePlay> getInstance();
  void init(std::shared_ptr<rt::MovieClip> art, std::shared_ptr<rt::DisplayContainer> container);
  void layout(double w, double h);
  void show(int movieId);

  int curIndex() const { return curIndex_; }
  bool isPad() const { return isPad_; }
  const std::shared_ptr<VPlayerAndroid>& vplayer() const { return vplayer_; }
  const std::shared_ptr<ThumbsList>& thumbsList() const { return thumbsList_; }
  const std::shared_ptr<rt::MovieClip>& art() const { return art_; }

 private:
  void play(int movieId);
  void onComplete();
  void onFullScreen();
  void onNormalScreen();
  void onBarShow();
  void onBarHide();
  void onThumb(ThumbEvent& e);
  void onBack();
  void onActivate();
  void onDeactivate();
  void listenActivation(bool on);

  std::shared_ptr<rt::MovieClip> art_;
  std::shared_ptr<rt::DisplayObject> bg_, btnBack_;
  std::weak_ptr<rt::DisplayContainer> container_;
  std::shared_ptr<VPlayerAndroid> vplayer_;
  std::shared_ptr<ThumbsList> thumbsList_;
  std::shared_ptr<rt::Shape> maskShape_;
  std::string lang_ = "en";
  bool isPad_ = false;
  int curIndex_ = 0;
  std::weak_ptr<rt::Stage> activationStage_;  // the stage whose activation reaches the player, while shown
};
