#pragma once
#include "runtime/display/Geometry.h"

// Where a bite stamp of stampW x stampH pixels lands on a food bitmap of foodW x foodH pixels when its
// top-left corner is put at (x, y) (whole pixels): the stamp's source rectangle and the target point, cut on
// every side where the stamp sticks out of the food (left and right, top and bottom alike, so a stamp larger
// than the food is cut on both sides). Empty (`src` of no area) when nothing of the stamp lies on the food.
struct BiteRect {
  rt::Rect src;
  rt::Point dest;
  bool empty() const { return src.width <= 0 || src.height <= 0; }

  static BiteRect clip(int stampW, int stampH, int x, int y, int foodW, int foodH);
};
