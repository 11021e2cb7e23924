#pragma once
#include <memory>
#include <optional>

#include "runtime/display/Geometry.h"
#include "runtime/display/MovieClip.h"

// The celebration after a won game: one instance (symbol "WinPage" of the main package), reused for every
// win, shown in the pop-up layer.
//
// show() joins the pop-up layer when in none, sends the bubbling "HideBackButton", takes the stage fit's
// scale and slides the page up from below the screen in 0.8 s; then its timeline plays from frame 1. At its
// first show the page takes the screen in its own coordinates (`viewport`) and clips its drawing to it for
// the rest of the run, so the visible screen area is drawn from the layer's top-left corner. Frame 11 plays
// one of the praise sounds. On its last frame it stops, leaves the layer and calls tryComplete of the game
// host; then the part's prize words, when there are any, open the reward page, else the carousel refreshes
// when the host has closed (a game that plays on after its win just goes on).
class WinPage : public rt::MovieClip {
 public:
  static constexpr const char* SYMBOL = "WinPage";
  static constexpr int kPraiseFrame = 11;
  static constexpr double kSlideMs = 800;

  static std::shared_ptr<WinPage> getInstance();
  static void registerClass();

  WinPage();
  void show();

  const std::optional<rt::Rect>& viewport() const { return viewport_; }

 private:
  void onSlidUp();
  void onPraise();
  void onLastFrame();

  std::optional<rt::Rect> viewport_;
};
