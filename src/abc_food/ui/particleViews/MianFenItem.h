#pragma once
#include "abc_food/ui/particleViews/DropItem.h"

// Flour and batter drops (symbol "MianFenItem" of the cake package).
class MianFenItem : public DropItem {
 public:
  static constexpr const char* SYMBOL = "MianFenItem";
};
