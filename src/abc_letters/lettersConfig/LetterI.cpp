/*
 * Finds the next effect by adding 1 to the current frame, so STAY (2) leads back to 3.
 */
#include "abc_letters/lettersConfig/LetterI.h"

void LetterI::onAniEnd(int f) {
  if (f == SHOW) {
    playFrame(FIRST_EFFECT);
  } else if (f == kLastEffect) {
    goTo(STAY);
    attachTap();
  } else if (f >= FIRST_EFFECT) {
    onDemoComplete();
    attachTap();
  }
}

void LetterI::clickHanlder() {
  say(clickSound());
  say(word());
  detachTap();
  playFrame(frame() + 1);
}
