#pragma once
#include "abc_food/ui/particleViews/DropItem.h"

// Milk drops (symbol "MilkItem" of the cake package).
class MilkItem : public DropItem {
 public:
  static constexpr const char* SYMBOL = "MilkItem";
};
