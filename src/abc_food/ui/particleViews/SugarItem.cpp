/*
 * Draws the grain once at construction, so reset() has nothing to renew.
 */
#include "abc_food/ui/particleViews/SugarItem.h"

namespace {
constexpr uint32_t kWhite = 0xffffff;
}

SugarItem::SugarItem() {
  graphics().beginFill(kWhite, 1);
  graphics().drawCircle(0, 0, RADIUS);
  graphics().endFill();
}
