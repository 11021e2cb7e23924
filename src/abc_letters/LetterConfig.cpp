/*
 * Runs the reward clip as a state machine whose state is the clip's current frame number.
 * playFrame shows a frame and hands its child 0 to steps_; when that child has ended, onStepEnd
 * passes the frame number to onAniEnd, which picks the next frame or waits for a tap. Subclasses
 * change the cycle by overriding onAniEnd and clickHanlder.
 */
#include "abc_letters/LetterConfig.h"

#include <cmath>

#include "MouseTouch.h"
#include "abc_letters/lettersConfig/LetterSettings.h"
#include "controller/sound/SoundCtrller.h"
#include "runtime/app/Random.h"
#include "subgames/SpokenWord.h"

LetterConfig::LetterConfig(int letterNumber) {
  const LetterSettings& row = LetterSettings::of(letterNumber);
  color = row.color;
  thickness = row.thickness;
  clickEffects = row.clickEffects;
  letterId = letterNumber;
}

LetterConfig::~LetterConfig() { detachTap(); }

std::string LetterConfig::word() const { return SpokenWord::id(LetterSettings::of(letterId).word); }

void LetterConfig::say(const std::string& id) const { SoundCtrller::getInstance().showFxNow(id); }

void LetterConfig::handleAnimation(std::shared_ptr<rt::MovieClip> clip) {
  // The tap handler sits on the old clip, so it must come off before `animation` is replaced.
  detachTap();
  steps_.clear();
  animation = std::move(clip);
  demoCompleted_ = false;
  handleAsShowStayClick();
}

void LetterConfig::onDemoComplete() {
  if (demoCompleted_) return;
  // Set before the dispatch, so a listener that leads back here finds the event already sent.
  demoCompleted_ = true;
  dispatchEvent(rt::Event(DEMO_COMPLETE));
}

void LetterConfig::handleAsShowStayClick() {
  if (!animation || animation->numChildren() == 0) return;
  step(std::dynamic_pointer_cast<rt::MovieClip>(animation->getChildAt(0)));
}

void LetterConfig::goTo(int f) {
  if (animation) animation->gotoAndStop(f);
}

void LetterConfig::playFrame(int f) {
  if (!animation) return;
  animation->gotoAndStop(f);
  handleAsShowStayClick();
}

// With a null clip nothing is added to steps_, so no end is reported for it and the cycle stays on
// its frame.
void LetterConfig::step(const std::shared_ptr<rt::MovieClip>& clip) {
  curAni = clip;
  if (clip) steps_.add(clip, rt::slot(&LetterConfig::onStepEnd, this));
}

void LetterConfig::onStepEnd() {
  // Cleared first, because onAniEnd may start the next animation and set curAni anew.
  curAni.reset();
  onAniEnd(frame());
}

void LetterConfig::onAniEnd(int f) {
  if (f == SHOW) {
    playFrame(FIRST_EFFECT);
  } else if (f > STAY) {
    onDemoComplete();
    goTo(STAY);
    attachTap();
  }
}

void LetterConfig::clickHanlder() {
  say(word());
  say(clickSound());
  if (frame() != STAY) return;
  detachTap();
  // With clickEffects 3 and a draw of 0.5, floor(1.5) gives 1, so frame 4 plays.
  int pick = static_cast<int>(std::floor(rt::Random::instance().next01() * clickEffects));
  playFrame(FIRST_EFFECT + pick);
}

void LetterConfig::onTap() { clickHanlder(); }

void LetterConfig::attachTap() {
  if (!animation || tapAttached_) return;
  tapAttached_ = true;
  MouseTouch::addEventListener(*animation, rt::PointerEvent::CLICK, rt::slot(&LetterConfig::onTap, this));
}

void LetterConfig::detachTap() {
  if (!tapAttached_) return;
  tapAttached_ = false;
  if (animation) MouseTouch::removeEventListener(*animation, rt::PointerEvent::CLICK, rt::slot(&LetterConfig::onTap, this));
}

void LetterConfig::reset() {
  demoCompleted_ = false;
  auto& sound = SoundCtrller::getInstance();
  sound.stopFxs(word(), clickSound(), nameSound());
  steps_.clear();
  curAni.reset();
  detachTap();
}

void LetterConfig::destroy() {
  auto& sound = SoundCtrller::getInstance();
  sound.stopFxs(word(), clickSound());
  steps_.clear();
  curAni.reset();
  detachTap();
  animation.reset();
}
