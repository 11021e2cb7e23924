/*
 * Puts pages into the shell's pop-up layer and takes them out; repeating either call changes
 * nothing, as join skips a page that has a parent and leave one that has none.
 */
#include "ui/PopupLayer.h"

#include "log.h"
#include "runtime/display/DisplayContainer.h"
#include "vo/GameData.h"

void PopupLayer::join(rt::DisplayObject& page) {
  if (page.parent() != nullptr) return;
  if (!GameData::popupContainer) {
    log("PopupLayer", "no pop-up layer yet for", page.name());
    return;
  }
  GameData::popupContainer->addChild(std::static_pointer_cast<rt::DisplayObject>(page.shared_from_this()));
}

void PopupLayer::leave(rt::DisplayObject& page) {
  if (auto layer = page.parent()) layer->removeChild(&page);
}
