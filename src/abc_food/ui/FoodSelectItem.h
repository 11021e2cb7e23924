#pragma once
#include "ui/SelectItem.h"

// The food part's carousel card (symbol "FoodSelectItem"): its art `view` stands at (-984, -377), so the
// card's centre is the art's (984, 377); the stamp drops from (935, 360) to (1555, 664).
class FoodSelectItem : public SelectItem {
 public:
  static constexpr const char* CLASS = "FoodSelectItem";
  static constexpr SelectItemLayout LAYOUT{{935, 360}, {1555, 664}, {-984, -377}};
  FoodSelectItem() : SelectItem(LAYOUT) {}
};
