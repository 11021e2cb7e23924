/*
 * Supplies the page's cards, created through the class registry under AnimalSelectItem's symbol
 * name.
 */
#include "abc_animals/ui/AnimalSelectPage.h"

#include "abc_animals/ui/AnimalSelectItem.h"
#include "runtime/assets/ClassRegistry.h"

std::shared_ptr<SelectItem> AnimalSelectPage::makeItem() const {
  return rt::ClassRegistry::instance().create<AnimalSelectItem>(AnimalSelectItem::CLASS);
}
