#pragma once
#include <deque>
#include <memory>
#include <span>
#include <string>

#include "abc_animals/subgames/line/OutlinePath.h"
#include "abc_food/subgames/SubGame.h"
#include "abc_letters/PathTracer.h"
#include "runtime/display/Shape.h"
#include "runtime/events/Event.h"
#include "subgames/GameCleanup.h"
#include "subgames/SteppedAnimations.h"

// Tracing an animal's closed outline (the bat and the crocodile of the animal part). The outline table of
// the game is built into a segment queue (OutlinePath, traced backwards from the first piece's start) and
// traced with the path tracer: the child drags `arrow` once round the animal, the traced line is painted on
// a layer inserted into `content` as its child 2. Once nothing is queued the arrow keeps the rotation it
// last received (it is not turned along the current segment).
//
// When the outline is closed: the idle prompt stops, the daily task (if the game has one) is reported, the
// arrow is hidden and no longer heard, the painted line is removed, the animal `view` plays its animation
// (frame 3, its child 0 stepped one frame per tick, then frame 2), "FX_LINE_COMPLETE" plays and the closing
// speech is read twice through `musicBtn`; after the second reading the game sets unlockWord of GameData to
// its word, shows the win page and counts one play. It never sends the completion event: it stays open until
// the host closes it. Afterwards a press on the animal (not during its animation) replays the animation, with
// the game's animal sound if it has one, and a tap on `musicBtn` says the word. A sound is read through
// `musicBtn` only while the button rests on frame 1 (frame 2 while it is read).
//
// Art: the root clip's child `content` holds `view` (frame 1 while tracing, 2 standing, 3 its animation),
// `arrow` (with a child `outline` shown while the finger is down) and `musicBtn` (frame 1 idle, 2 speaking);
// the table's points are in `content`'s coordinates. A missing piece is an asset miss and is left out.
// destroy() stops the game's sounds and detaches every handler the game registered (tracer, presses, taps,
// the animal's steps); after it nothing deferred reaches the game.
class LineAnimalGame : public SubGame {
 public:
  struct Settings {
    std::span<const OutlinePiece> path;
    OutlinePath::Samples samples = OutlinePath::byChord;
    PathTracer::Style style;
    std::string word;                     // the prize and the word `musicBtn` says ("Bat")
    std::string speech;                   // the closing speech ("FX_ITS_A_BAT")
    int dailyTask = 0;                    // reported when the outline is closed; 0: none
    std::string animalSound;              // played on a press on the animal; empty: none
  };

  static constexpr int kTracingFrame = 1;
  static constexpr int kStandingFrame = 2;
  static constexpr int kAnimationFrame = 3;
  static constexpr int kIdleLook = 1;
  static constexpr int kSpeakingLook = 2;
  static constexpr int kLayerIndex = 2;  // above content's two bottom children
  static constexpr int kReadings = 2;    // the closing speech is heard twice before the prize
  static constexpr const char* FX_LINE_COMPLETE = "FX_LINE_COMPLETE";

  LineAnimalGame(std::shared_ptr<rt::MovieClip> view, Settings settings);
  ~LineAnimalGame() override;

  void onStart() override;
  void destroy() override;

  const Settings& settings() const { return settings_; }
  PathTracer& tracer() { return tracer_; }
  // The segments built from the table (the queue the tracer started with).
  size_t segmentsBuilt() const { return built_; }
  const std::shared_ptr<rt::MovieClip>& content() const { return content_; }
  const std::shared_ptr<rt::MovieClip>& animal() const { return animal_; }
  const std::shared_ptr<rt::MovieClip>& arrow() const { return arrow_; }
  const std::shared_ptr<rt::MovieClip>& musicBtn() const { return musicBtn_; }
  const std::shared_ptr<rt::Shape>& layer() const { return layer_; }
  bool outlineClosed() const { return closed_; }
  bool prizeGiven() const { return isComplete_; }
  int readCount() const { return readCount_; }

 protected:
  void init() override;

 private:
  void onOutlineClosed();
  void playAnimation();
  void onAnimationEnd();
  void onAnimalDown(rt::PointerEvent& e);
  void onMusicBtnClick(rt::PointerEvent& e);
  void readWord(const std::string& id);
  void onReadComplete();
  void givePrize();

  Settings settings_;
  PathTracer tracer_;
  size_t built_ = 0;
  std::shared_ptr<rt::MovieClip> content_;
  std::shared_ptr<rt::MovieClip> animal_;
  std::shared_ptr<rt::MovieClip> arrow_;
  std::shared_ptr<rt::MovieClip> musicBtn_;
  std::shared_ptr<rt::Shape> layer_;
  int readCount_ = 0;
  bool closed_ = false;
  bool isComplete_ = false;
  SteppedAnimations steps_;  // the animal's animation (checkAni)
  GameCleanup cleanup_;
};
