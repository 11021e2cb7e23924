/*
 * Finds display objects by index and converts positions between coordinate spaces, keeping no
 * state.
 */
#include "subgames/Art.h"

#include "runtime/display/DisplayContainer.h"

namespace Art {

std::shared_ptr<rt::DisplayObject> childAt(const std::shared_ptr<rt::DisplayObject>& parent, int index) {
  auto container = std::dynamic_pointer_cast<rt::DisplayContainer>(parent);
  if (!container || index < 0 || index >= container->numChildren()) return nullptr;
  return container->getChildAt(index);
}

rt::Point positionIn(const rt::DisplayObject& object, const rt::DisplayObject& space) {
  // Going through global coordinates lets the two objects sit in different branches.
  return space.globalToLocal(object.localToGlobal({0, 0}));
}

}  // namespace Art
