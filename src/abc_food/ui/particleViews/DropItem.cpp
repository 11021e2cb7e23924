/*
 * Gives a reused drop a new random frame, counted from 1, and blur.
 */
#include "abc_food/ui/particleViews/DropItem.h"

#include "runtime/app/Random.h"

void DropItem::reset() {
  auto& random = rt::Random::instance();
  gotoAndStop(1 + random.nextInt(std::max(1, totalFrames())));
  double b = MIN_BLUR + random.next01() * (MAX_BLUR - MIN_BLUR);
  setFilters({rt::Filter::blur(b, b)});
}
