#pragma once
#include <memory>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/MovieClip.h"

// Reading a game's art by position rather than by name (beside firstClip): the n-th child of a container
// (from 0), and where an object's origin lies in another object's coordinates. A null parent or an index out
// of range gives null.
namespace Art {

std::shared_ptr<rt::DisplayObject> childAt(const std::shared_ptr<rt::DisplayObject>& parent, int index);
rt::Point positionIn(const rt::DisplayObject& object, const rt::DisplayObject& space);

}  // namespace Art
