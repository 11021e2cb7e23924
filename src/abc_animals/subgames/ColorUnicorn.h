#pragma once
#include <memory>

#include "abc_food/subgames/colorgames/ColorGame.h"

// Colouring picture 3, the unicorn (animal game 6): its done button reports the daily task and speaks its closing
// line before the win.
class ColorUnicorn : public ColorGame {
 public:
  explicit ColorUnicorn(std::shared_ptr<rt::MovieClip> view) : ColorGame(std::move(view)) { curIdx = 3; }
};
