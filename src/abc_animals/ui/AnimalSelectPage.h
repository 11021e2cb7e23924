#pragma once
#include "ui/SelectPage.h"

// The animal part's carousel page (symbol "AnimalSelectPage"): every entry, 11 included, is a game.
class AnimalSelectPage : public SelectPage {
 public:
  static constexpr const char* CLASS = "AnimalSelectPage";

 protected:
  std::shared_ptr<SelectItem> makeItem() const override;
};
