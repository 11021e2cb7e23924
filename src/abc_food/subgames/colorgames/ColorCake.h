#pragma once
#include <memory>

#include "abc_food/subgames/colorgames/ColorGame.h"

// Colouring picture 1, the cupcake (food game 2).
class ColorCake : public ColorGame {
 public:
  explicit ColorCake(std::shared_ptr<rt::MovieClip> view) : ColorGame(std::move(view)) { curIdx = 1; }
};
