#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "controller/TouchInfos.h"
#include "events/ResEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/Event.h"

// The letter strip, the first screen of the letters part (one instance, never rebuilt: a later opening finds
// the strip where it was left). The first show() loads the package "swfs/abc" and lays it out once on the
// page canvas; when the curtain has finished the first time it says "FX_LETS_LEARN_LETTERS".
//
// The strip (`cards`, 26 cards 6319 long) follows one finger on x; released inside its bounds it glides on,
// its speed shrinking by 0.9 a tick until a bound or 10 px/s; released beyond a bound it tweens back in
// 0.3 s. A press and lift less than 30 device px apart is a tap: it opens the lowest-numbered card within
// 179 of the lift point in the tracing view (Letter), inserted above the strip and below the buttons. Own
// buttons: back (close the letter, back to the strip), home ("GoMap", bubbling) and replay (trace the same
// letter again; shown when the letter asks for it). Each button first blocks input to the whole screen for
// 1 s. "JumpLetter" from the letter opens that letter and centres its card on the strip (within the bounds).
// Leaving the stage closes an open letter. A strip package that cannot be loaded leaves a home button.
class ABC : public rt::DisplayContainer {
 public:
  static constexpr const char* PACKAGE = "swfs/abc";
  static constexpr const char* FX_LETS_LEARN_LETTERS = "FX_LETS_LEARN_LETTERS";
  static constexpr int kCards = 26;
  static constexpr double kStripLength = 6319;
  static constexpr double kCardRadius = 179;    // half of a card's 358 px tap circle
  static constexpr double kTapDistance = 30;    // device px between press and lift for a tap
  static constexpr double kFriction = 0.9;      // of the glide's speed, each tick
  static constexpr double kStopSpeed = 10;      // px/s: slower than this the glide stops
  static constexpr double kBounceMs = 300;      // back to a bound
  static constexpr double kEdge = 150;          // the strip's ends stop this far inside the visible sides
  static constexpr double kCanvasCentreX = 1175;
  static constexpr double kButtonBlockSeconds = 1;

  static std::shared_ptr<ABC> getInstance();
  ABC();
  ~ABC() override;

  void show();

  // For the shell and tests.
  const std::shared_ptr<rt::MovieClip>& strip() const { return cards_; }
  double minX() const { return slideMinX; }
  double maxX() const { return slideMaxX; }
  double stripSpeed() const { return speed; }
  bool gliding() const { return speedStep_; }

 private:
  struct SlideInfo {
    int id;
    rt::Point touchedPt;
    rt::Point pt;
  };

  void onFileLoaded(ResEvent& e);
  void onFileError(ResEvent& e);
  void stopWaitingForPackage();
  void onLoaded();
  void layout();
  void onSlideDown(rt::PointerEvent& e);
  void onSlideMove(rt::PointerEvent& e);
  void onSlideUp(rt::PointerEvent& e);
  void checkSpeed();
  void speedStep(bool on);
  void showLetter(int card);
  void listenLetter(bool on);
  void onBack();
  void tryBack();
  void onHome();
  void tryHome();
  void onReplay();
  void onRequestReplay();
  void onJumpLetter(rt::Event& e);
  void onRemoved();
  void press(const std::shared_ptr<rt::DisplayObject>& button, rt::Slot then);
  void hud(bool shown);
  void closeLetter();
  rt::Point stripPoint(const rt::PointerEvent& e) const;

  std::shared_ptr<rt::MovieClip> lettersView;
  std::shared_ptr<rt::MovieClip> cards_, prevCard_, nextCard_;
  std::shared_ptr<rt::DisplayObject> replayBtn, btnHome;
  std::shared_ptr<rt::MovieClip> btnBack;
  double slideMinX = 0, slideMaxX = 0;
  bool inited = false;
  std::optional<SlideInfo> slideInfo;
  double speed = 0;
  uint32_t lastStamp = 0;
  bool isTouched = false;
  double lastX = 0;
  bool speedStep_ = false;
  bool letterOpen_ = false;
  TouchInfos fingerTouch_;
};
