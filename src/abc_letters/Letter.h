#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "abc_letters/LetterConfig.h"
#include "abc_letters/PathTracer.h"
#include "events/ResEvent.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/events/Event.h"

// The letter-tracing view (one instance). load(K) opens letter K (1 to 26): its package "swfs/" + the
// lower-case letter loads behind the curtain, and the demo of stroke 1 starts once both the package has
// arrived and the curtain has finished, whichever comes second. A demo fades in the stroke's guide dots one
// after another and then shows the arrow, which the child drags along the stroke (PathTracer: snap 20, the
// letter's colour and width; each stroke's painting clipped to its own mask, or to the whole `maskView` for
// a one-stroke letter). After the last stroke the letter's name plays; when it has played to its end the
// letter moves to `complete`, its reward animation starts (LetterConfig), the word is said and its picture
// fades in; when the reward's demo has played the previous and next letters are offered (a tap sends
// "JumpLetter" with `id`, bubbling) and "RequestReplayButton" (bubbling) asks the strip for its replay button.
//
// replay() starts the same letter again from stroke 1 without a new load. clearLetter() closes the letter
// from any state: it drops the waits for the package and the curtain, cancels every tween, delayed call,
// listener and sound the letter started, and leaves its parent. A package that cannot be loaded is logged
// and leaves the view empty.
class Letter : public rt::DisplayContainer {
 public:
  static constexpr const char* REQUEST_REPLAY_BUTTON = "RequestReplayButton";
  static constexpr const char* JUMP_LETTER = "JumpLetter";
  static constexpr const char* FX_HINT_TRACE_LETTER = "FX_HINT_TRACE_LETTER";
  static constexpr double kSnap = 20;
  static constexpr double kDotFadeMs = 200;     // each dot fades in over this, one after another
  static constexpr double kMoveAsideMs = 500;   // the finished letter moves to `complete`
  static constexpr double kWordFadeMs = 500;    // each part of the word, one after another
  static constexpr double kCardScale = 0.6;
  static constexpr double kCardInset = 240;     // the previous and next cards from the visible sides
  static constexpr double kCardLift = 150;      // ... and at least this far above the visible bottom

  static std::shared_ptr<Letter> getInstance();
  Letter();
  ~Letter() override;

  void setPrevNext(std::shared_ptr<rt::MovieClip> prevCard, std::shared_ptr<rt::MovieClip> nextCard);
  void clearLetter();
  void replay();
  void load(int letterNumber);

  // What is open, for the strip and for tests.
  int letterNumber() const { return letterId_; }
  const std::shared_ptr<rt::MovieClip>& getView() const { return view; }
  const std::shared_ptr<LetterConfig>& settings() const { return letterConfig; }
  PathTracer& tracer() { return tracer_; }
  int strokeIndex() const { return lineId; }
  int strokeCount() const { return lines; }
  const std::vector<std::shared_ptr<rt::Shape>>& layers() const { return shapes; }

 protected:
  void showPrev();

 private:
  void onFileLoaded(ResEvent& e);
  void onFileError(ResEvent& e);
  void onLoaded();
  void startWhenReady();
  void stopWaiting();
  // clearLetter without leaving the parent.
  void close();
  void initUI();
  void readStrokes();
  void initDots();
  void newLayer(const std::shared_ptr<rt::DisplayObject>& mask);
  void showDemo();
  void showArrow();
  void onStrokeDone();
  void onLetterComplete();
  void showWord();
  void onWordClick();
  void onWordClicked2();
  void onDemoComplete();
  void handleFlip(rt::PointerEvent& e);
  void detachCompletionTaps();
  void killTweens();
  void pulse(const std::shared_ptr<rt::DisplayObject>& target, double upMs, double downMs);
  std::shared_ptr<rt::MovieClip> strokeClip(int k) const;
  std::shared_ptr<rt::DisplayObject> maskOf(int k) const;
  std::string upper() const;

  std::shared_ptr<rt::MovieClip> view;
  std::shared_ptr<rt::MovieClip> write, complete, word, animal, arrow;
  std::vector<std::shared_ptr<rt::Shape>> shapes;
  std::vector<std::vector<rt::Point>> config;  // the guide dots of each stroke, in `write`'s coordinates
  std::string curLetter;
  int letterId_ = 0;
  int lineId = 0;
  int lines = 0;
  std::shared_ptr<LetterConfig> letterConfig;
  struct InitPos {
    double x = 0, y = 0, scaleX = 1, scaleY = 1;
  } initPos;
  double scale = 1;
  std::shared_ptr<rt::MovieClip> prev, next;
  PathTracer tracer_;
  rt::Tween arrowReveal_;
  bool packageArrived_ = false;
  bool curtainDone_ = false;
  bool waiting_ = false;
  bool wordTaps_ = false;
};
