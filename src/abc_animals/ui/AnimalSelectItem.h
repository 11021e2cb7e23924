#pragma once
#include "ui/SelectItem.h"

// The animal part's carousel card (symbol "AnimalSelectItem"): its art `view` is centred on the card; the
// stamp drops from (8, -16) to (581, 307).
class AnimalSelectItem : public SelectItem {
 public:
  static constexpr const char* CLASS = "AnimalSelectItem";
  static constexpr SelectItemLayout LAYOUT{{8, -16}, {581, 307}, {0, 0}};
  AnimalSelectItem() : SelectItem(LAYOUT) {}
};
