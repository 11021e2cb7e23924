/*
 * Keeps the next part's number in `count` and steps that part while the clip stays on PARTS, so
 * each part's end reaches onAniEnd as PARTS.
 */
#include "abc_letters/lettersConfig/LetterF.h"

#include <string>

std::shared_ptr<rt::MovieClip> LetterF::part(int n) const {
  if (!animation || animation->numChildren() == 0) return nullptr;
  auto parts = std::dynamic_pointer_cast<rt::MovieClip>(animation->getChildAt(0));
  return parts ? parts->getChild<rt::MovieClip>("s" + std::to_string(n)) : nullptr;
}

void LetterF::prepareTaps() {
  count = 1;
  for (int n = 1; n <= kParts; ++n) {
    if (auto p = part(n)) p->gotoAndStop(1);
  }
  attachTap();
}

void LetterF::onAniEnd(int f) {
  if (f == SHOW) {
    playFrame(STAY);
  } else if (f == STAY) {
    // goTo, not playFrame: stepping child 0 here would end as PARTS and be counted as a tapped
    // part.
    goTo(PARTS);
    onDemoComplete();
    prepareTaps();
  } else if (f == PARTS) {
    ++count;
    if (count > kParts) {
      detachTap();
      playFrame(FINALE);
    } else {
      attachTap();
    }
  } else if (f == FINALE) {
    goTo(PARTS);
    prepareTaps();
  }
}

void LetterF::clickHanlder() {
  say(clickSound());
  detachTap();
  say(word());
  step(part(count));
}
