#pragma once
#include <memory>

#include "abc_food/subgames/linegames/LineGame.h"

// Outline tracing of the pudding (food game 4, picture 2): 29 straight segments through 30 points, the
// outline left open (it ends 94 px left of where it began); it reports no daily task.
class LinePudding : public LineGame {
 public:
  static constexpr const char* WORD = "Pudding";
  static constexpr uint32_t COLOR = 0xA03F0A;

  explicit LinePudding(std::shared_ptr<rt::MovieClip> view);
};
