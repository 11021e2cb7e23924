#pragma once
#include <memory>

#include "runtime/display/MovieClip.h"

// The first child of a clip when it is a clip, else null: in the games' art a slot's first child is the
// thing it shows (an animal, a mark), and a state's first child is that state's animation.
inline std::shared_ptr<rt::MovieClip> firstClip(const std::shared_ptr<rt::MovieClip>& clip) {
  if (!clip || clip->numChildren() == 0) return nullptr;
  return std::dynamic_pointer_cast<rt::MovieClip>(clip->getChildAt(0));
}
