/*
 * Supplies the carousel with food cards and passes the end of a drag on to the shared movie hooks.
 */
#include "abc_food/ui/FoodSelectPage.h"

#include "abc_food/ui/FoodSelectItem.h"
#include "log.h"
#include "runtime/assets/ClassRegistry.h"
#include "ui/SelectHooks.h"

std::shared_ptr<SelectItem> FoodSelectPage::makeItem() const {
  return rt::ClassRegistry::instance().create<FoodSelectItem>(FoodSelectItem::CLASS);
}

void FoodSelectPage::onDragReleased(int game) {
  const auto& hooks = SelectHooks::instance();
  const auto& hook = game == CARTOON ? hooks.playMovie : hooks.pauseMovie;
  // Either hook may be unset; calling an empty std::function would throw, so that case is logged.
  if (hook) {
    hook();
  } else {
    log(this, "no cartoon preview to", game == CARTOON ? "play" : "pause");
  }
}
