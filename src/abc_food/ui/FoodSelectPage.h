#pragma once
#include "ui/SelectPage.h"

// The food part's carousel page (symbol "FoodSelectPage", with its background `bg`). Its game 11 is the
// cartoon: a tap on it opens the food cartoon player, and a drag released with it in the middle plays its
// preview (any other game in the middle pauses it).
class FoodSelectPage : public SelectPage {
 public:
  static constexpr const char* CLASS = "FoodSelectPage";
  static constexpr int CARTOON = 11;

 protected:
  std::shared_ptr<SelectItem> makeItem() const override;
  bool isCartoon(int game) const override { return game == CARTOON; }
  void onDragReleased(int game) override;
};
