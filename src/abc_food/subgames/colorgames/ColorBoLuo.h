#pragma once
#include <memory>

#include "abc_food/subgames/colorgames/ColorGame.h"

// Colouring picture 2, the pineapple (food game 6).
class ColorBoLuo : public ColorGame {
 public:
  explicit ColorBoLuo(std::shared_ptr<rt::MovieClip> view) : ColorGame(std::move(view)) { curIdx = 2; }
};
