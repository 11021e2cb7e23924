/*
 * Steps the reward animation by frame number: the end of an animation picks the next frame or lets
 * taps in again, and a tap moves one frame on.
 */
#include "abc_letters/lettersConfig/StepThroughCycle.h"

#include "controller/sound/SoundCtrller.h"

void StepThroughCycle::onAniEnd(int f) {
  if (stopClickAtEnd_) SoundCtrller::getInstance().stopFx(clickSound());
  if (f == SHOW) {
    if (isDemoComplete_) {
      goTo(STAY);
      attachTap();
    } else {
      isDemoComplete_ = true;
      playFrame(FIRST_EFFECT);
    }
  } else if (f == lastEffect_) {
    playFrame(SHOW);
  } else if (f >= FIRST_EFFECT) {
    onDemoComplete();
    attachTap();
  }
}

void StepThroughCycle::clickHanlder() {
  say(clickSound());
  // Taps stay off until an animation's end attaches them again.
  detachTap();
  say(word());
  playFrame(frame() + 1);
}
