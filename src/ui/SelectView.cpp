/*
 * Swaps the carousel page of one part for that of another and passes refresh requests to the page
 * now held in curView_. show() sets the shared index before it builds the page, because the page
 * makes its cards from that index. The old page goes before the new one is added, so at most one
 * is a child at a time.
 */
#include "ui/SelectView.h"

#include "LogApp.h"
#include "abc_animals/ui/AnimalSelectItem.h"
#include "abc_animals/ui/AnimalSelectPage.h"
#include "abc_animals/vo/AnimalIndexVo.h"
#include "abc_food/ui/FoodSelectItem.h"
#include "abc_food/ui/FoodSelectPage.h"
#include "abc_food/vo/FoodIndexVo.h"
#include "runtime/assets/ClassRegistry.h"
#include "ui/CarouselLink.h"
#include "ui/JiShu.h"
#include "vo/GameIndexVo.h"

namespace {

// The page of a part from its symbol; without the art, the bare class (its missing children are reported).
template <class Page>
std::shared_ptr<SelectPage> buildPage() {
  std::shared_ptr<SelectPage> page = rt::ClassRegistry::instance().create<Page>(Page::CLASS);
  return page ? page : std::make_shared<Page>();
}

}  // namespace

std::shared_ptr<SelectView> SelectView::getInstance() {
  static std::shared_ptr<SelectView> instance;
  if (!instance) {
    instance = std::make_shared<SelectView>();
    instance->setName("SelectView");
    // The callback holds a weak reference, so the connection alone does not keep the view alive,
    // and a call after its end does nothing.
    std::weak_ptr<SelectView> weak = instance;
    CarouselLink::connect([weak] {
      if (auto view = weak.lock()) view->updateCount();
    });
  }
  return instance;
}

void SelectView::registerClasses() {
  auto& registry = rt::ClassRegistry::instance();
  registry.addOnce<FoodSelectPage>(FoodSelectPage::CLASS);
  registry.addOnce<AnimalSelectPage>(AnimalSelectPage::CLASS);
  registry.addOnce<FoodSelectItem>(FoodSelectItem::CLASS);
  registry.addOnce<AnimalSelectItem>(AnimalSelectItem::CLASS);
  registry.addOnce<JiShu>(JiShu::CLASS);
}

void SelectView::show(const std::string& partName) {
  const bool animals = partName == ANIMALS;
  LogApp::getInstance().logEvent(animals ? ANIMALS_EVENT : FOOD_EVENT);
  if (animals) {
    GameIndexVo::getInstance().setVo(AnimalIndexVo::getInstance());
  } else {
    GameIndexVo::getInstance().setVo(FoodIndexVo::getInstance());
  }
  // This only takes the old page off the display list; curView_ still owns it until the assignment
  // below.
  if (curView_) removeChild(curView_);
  // Must come before buildPage, which can create a page only from a registered class.
  registerClasses();
  curView_ = animals ? buildPage<AnimalSelectPage>() : buildPage<FoodSelectPage>();
  addChild(curView_);
}

void SelectView::updateCount() {
  if (curView_) curView_->updateCount();
}
