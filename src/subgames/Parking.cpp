/*
 * Turns a scene's viewport into waiting coordinates outside it: one from x = -100 to 900 gives
 * -600 on the left, 1400 on the right.
 */
#include "subgames/Parking.h"

#include "controller/ScreenSolution.h"

namespace Parking {

double left(const rt::DisplayObject& scene) { return ScreenSolution::getInstance().getViewport(scene).x - kBeside; }

double right(const rt::DisplayObject& scene) {
  return ScreenSolution::getInstance().getViewport(scene).right() + kBeside;
}

double above(const rt::DisplayObject& scene) { return ScreenSolution::getInstance().getViewport(scene).y - kAbove; }

}  // namespace Parking
