/*
 * Runs an endless two-effect loop in which taps are heard only between animations and frame()
 * itself remembers which effect played last.
 */
#include "abc_letters/lettersConfig/AlternatingCycle.h"

namespace {
constexpr int kOtherOf = 7;  // 7 - 3 = 4, 7 - 4 = 3
}

void AlternatingCycle::onAniEnd(int f) {
  if (f == SHOW) {
    playFrame(FIRST_EFFECT);
  } else if (f == FIRST_EFFECT || f == FIRST_EFFECT + 1) {
    onDemoComplete();
    attachTap();
  }
}

void AlternatingCycle::clickHanlder() {
  say(clickSound());
  say(word());
  playFrame(kOtherOf - frame());
  detachTap();
}
