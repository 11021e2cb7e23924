#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/MovieClip.h"
#include "runtime/events/Event.h"
#include "runtime/events/EventDispatcher.h"
#include "subgames/SteppedAnimations.h"

// The settings of one open letter (colour and width of its tracing stroke, its word) and the driver of its
// reward animation. Made by the tracing view when a letter opens (LetterRefs::create), started with
// handleAnimation when the letter is finished, reset for a replay, destroyed when the letter closes.
//
// The reward clip's frames are states: 1 the show, 2 the stay (its child plays by itself), 3 and up the click
// effects; each frame's child 0 is its animation. playFrame(F) sends the clip to F and steps that child one
// frame per tick (SteppedAnimations) until its last frame, then onAniEnd(F) says what follows. The default
// cycle: the show, the first click effect once as a demo, then the stay frame waits for a tap, which plays
// one of the click effects (chosen at random among `clickEffects`) and comes back to the stay. "DemoComplete"
// (a plain event) is sent once per start, when the demo has played. Taps are heard only while the cycle
// waits for one. Sounds: the word ("FX_CARD_" + word), the tap sound ("FX_" + letter + "_CLICK"), both
// started at once. After destroy() nothing of the cycle runs any more.
class LetterConfig : public rt::EventDispatcher {
 public:
  static constexpr const char* DEMO_COMPLETE = "DemoComplete";
  static constexpr int SHOW = 1, STAY = 2, FIRST_EFFECT = 3;

  // The values of the letter's row of LetterSettings.
  explicit LetterConfig(int letterNumber);
  ~LetterConfig() override;

  uint32_t color = 0;
  double thickness = 200;
  std::string letter;  // "A" to "Z", set by the tracing view
  int letterId = 0;    // 1 to 26, set by the tracing view

  // The word's sound id; the tap sound; the letter's name.
  std::string word() const;
  std::string clickSound() const { return "FX_" + letter + "_CLICK"; }
  std::string nameSound() const { return "FX_" + letter; }

  // Starts the reward cycle on the clip (on its frame 1, its child too): the show plays first.
  virtual void handleAnimation(std::shared_ptr<rt::MovieClip> clip);
  // Stops the sounds, the stepping and the tap handler, and forgets the clip.
  virtual void destroy();
  // For a replay: "DemoComplete" may be sent again; sounds (the letter's name too), stepping and the tap
  // handler stop. What the subclasses remember stays.
  virtual void reset();

  const std::shared_ptr<rt::MovieClip>& rewardClip() const { return animation; }
  const std::shared_ptr<rt::MovieClip>& stepping() const { return curAni; }
  bool listensToTaps() const { return tapAttached_; }
  int effects() const { return clickEffects; }

 protected:
  // The first call after a start sends "DemoComplete"; later ones do nothing.
  void onDemoComplete();
  // Steps the child 0 of the clip's current frame.
  void handleAsShowStayClick();
  // Sends the clip to `frame` and steps its child 0; goTo only sends it there (nothing steps).
  void playFrame(int frame);
  void goTo(int frame);
  // Steps `clip` (any clip of the reward) as the current animation.
  void step(const std::shared_ptr<rt::MovieClip>& clip);
  // The stepped animation has shown its last frame; `frame` is the reward clip's frame.
  virtual void onAniEnd(int frame);
  // A tap on the reward clip while it listens.
  virtual void clickHanlder();
  void attachTap();
  void detachTap();
  int frame() const { return animation ? animation->currentFrame() : 0; }
  void say(const std::string& id) const;

  std::shared_ptr<rt::MovieClip> curAni;
  std::shared_ptr<rt::MovieClip> animation;
  int clickEffects = 1;

 private:
  void onStepEnd();
  void onTap();

  bool demoCompleted_ = false;
  bool tapAttached_ = false;
  SteppedAnimations steps_;
};
