#pragma once
#include <memory>

#include "abc_food/subgames/linegames/LineGame.h"

// Outline tracing of the ice cream (food game 1, picture 1): two arcs round the scoop and four straight
// segments round the cone, the outline closed; its finish reports TASK_LINK_DOTS_ICECREAM.
class LineIceCream : public LineGame {
 public:
  static constexpr const char* WORD = "Ice cream";
  static constexpr uint32_t COLOR = 0x1870D1;

  explicit LineIceCream(std::shared_ptr<rt::MovieClip> view);
};
