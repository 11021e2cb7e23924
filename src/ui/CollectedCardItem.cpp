/*
 * Places one card on a flattened ring and picks the word it shows. move() changes the number only
 * at the back centre, where the card is behind the others, then setAngle() normalises the angle
 * and layout() derives x and scale from it.
 */
#include "ui/CollectedCardItem.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double kPi = std::numbers::pi;
}

int CollectedCardItem::wrap(int n) const {
  const int total = part_ ? part_->totalWords() : 0;
  if (total <= 0) return n;
  if (n < 1) return total;
  if (n > total) return 1;
  return n;
}

void CollectedCardItem::renderView() {
  const int owned = part_ ? static_cast<int>(part_->getOwnedWords().size()) : 0;
  if (owned >= idx && idx >= 1) {
    word = part_->getOwnedWord(idx - 1);
    if (view) view->gotoAndStop(part_->word2Frame(word));
  } else {
    word.clear();
    if (view && part_) view->gotoAndStop(part_->coverIdx());
  }
}

void CollectedCardItem::move(double s) {
  // A card resting exactly on π/2 is renumbered whichever way it leaves; landing there changes
  // nothing.
  if (s < 0 && angle >= kPi / 2 && angle + s < kPi / 2) {
    if (prevItem) idx = wrap(prevItem->idx + 1);
    renderView();
  } else if (s > 0 && angle <= kPi / 2 && angle + s > kPi / 2) {
    if (nextItem) idx = wrap(nextItem->idx - 1);
    renderView();
  }
  setAngle(angle + s);
}

void CollectedCardItem::setAngle(double a) {
  angle = a;
  while (angle < -kPi) angle += 2 * kPi;
  while (angle > kPi) angle -= 2 * kPi;
  layout();
}

double CollectedCardItem::distanceFromFront() const {
  double d = std::abs(angle + kPi / 2);
  // The shorter way round: at 3π/4 the difference is 5π/4, so the distance is 3π/4.
  return d > kPi ? 2 * kPi - d : d;
}

void CollectedCardItem::layout() {
  if (!view) return;
  if (angle < 0) {
    view->setX(std::cos(angle) * kHalfWidth);
    // Scale 1 at the front, falling evenly to the ends: at -π/4 it is 0.85, with x about 283.
    view->setScale(kSideScale + (1 - kSideScale) * (1 - std::abs(angle + kPi / 2) / (kPi / 2)));
  } else {
    view->setX(angle > kPi / 2 ? -kHalfWidth : kHalfWidth);
    view->setScale(kSideScale);
  }
}
