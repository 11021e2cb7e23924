#include "abc_food/subgames/linegames/BiteRect.h"

#include <algorithm>

namespace {

// One axis: the stamp's [0, size) placed at `at` on a food of `length`; gives the source start, the target
// start and the length that lies on the food.
void cutAxis(int size, int at, int length, double& srcStart, double& destStart, double& span) {
  int from = 0;
  if (at < 0) {
    from = -at;
    at = 0;
  }
  int to = std::min(size, from + (length - at));
  srcStart = from;
  destStart = at;
  span = std::max(0, to - from);
}

}  // namespace

BiteRect BiteRect::clip(int stampW, int stampH, int x, int y, int foodW, int foodH) {
  BiteRect r;
  cutAxis(stampW, x, foodW, r.src.x, r.dest.x, r.src.width);
  cutAxis(stampH, y, foodH, r.src.y, r.dest.y, r.src.height);
  return r;
}
