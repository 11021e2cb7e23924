/*
 * Deals gift frames from a shuffled stack, one per effect, while the base class steps the effect.
 */
#include "abc_letters/lettersConfig/LetterG.h"

#include "subgames/RandomOrder.h"

LetterG::LetterG() : LetterConfig(7) { refill(); }

void LetterG::refill() {
  orders.clear();
  for (int n = 1; n <= kGifts; ++n) orders.push_back(n);
  RandomOrder::shuffle(orders);
}

void LetterG::playGift() {
  // Comes first because it sets curAni, whose `gift` child receives the drawn frame.
  playFrame(FIRST_EFFECT);
  if (orders.empty()) refill();
  int gift = orders.back();
  orders.pop_back();
  // Refilled right after the fourth draw, so `orders` is never left empty.
  if (orders.empty()) refill();
  if (!curAni) return;
  if (auto box = curAni->getChild<rt::MovieClip>(GIFT)) box->gotoAndStop(gift);
}

void LetterG::onAniEnd(int f) {
  if (f == SHOW) {
    playGift();
  } else if (f > STAY) {
    goTo(STAY);
    onDemoComplete();
    attachTap();
  }
}

void LetterG::clickHanlder() {
  if (frame() != STAY) return;
  say(clickSound());
  say(word());
  detachTap();
  playGift();
}
