#pragma once
#include <memory>
#include <string>

#include "runtime/display/DisplayContainer.h"
#include "ui/SelectPage.h"

// The single holder of the selection carousel in the shell's screen layer.
//
// show(partName) logs the part's analytics event, hands the part's index to GameIndexVo (the animal index
// for "abc_animals", the food index for anything else), removes the previous page and builds, adds and
// keeps a new page of that part (its symbol "FoodSelectPage" or "AnimalSelectPage"; a part whose art is
// missing gets a page without art, reported as asset misses). updateCount() forwards to the current page
// and does nothing before a page has been built; the game host, the win page and the card reveal reach it
// through CarouselLink, which the single instance connects when it is made.
class SelectView : public rt::DisplayContainer {
 public:
  static constexpr const char* FOOD = "abc_food";
  static constexpr const char* ANIMALS = "abc_animals";
  static constexpr const char* FOOD_EVENT = "进入食物选择页面";
  static constexpr const char* ANIMALS_EVENT = "进入动物选择页面";

  static std::shared_ptr<SelectView> getInstance();
  // Registers the classes the carousel art links to (the two pages, the two cards, JiShu); idempotent.
  static void registerClasses();

  void show(const std::string& partName);
  void updateCount();

  const std::shared_ptr<SelectPage>& curView() const { return curView_; }

 private:
  std::shared_ptr<SelectPage> curView_;
};
