#pragma once
#include <memory>

#include "abc_food/subgames/colorgames/ColorGame.h"

// Colouring picture 4, the peacock (animal game 7): its done button reports the daily task and speaks its closing
// line before the win.
class ColorPeaCock : public ColorGame {
 public:
  explicit ColorPeaCock(std::shared_ptr<rt::MovieClip> view) : ColorGame(std::move(view)) { curIdx = 4; }
};
