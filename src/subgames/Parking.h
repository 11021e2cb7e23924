#pragma once
#include "runtime/display/DisplayObject.h"

// Where pieces that slide into a game wait: just outside the visible rectangle of the scene, i.e. the stage's
// viewport in the scene clip's coordinates (ScreenSolution::getViewport). A piece parks 500 px left of its
// left edge, 500 px right of its right edge or 300 px above its top. Each call reads the viewport afresh, so
// a game that parks its pieces again between questions follows a resize.

namespace Parking {

constexpr double kBeside = 500;
constexpr double kAbove = 300;

// The x left of the visible rectangle, right of it, and the y above it, in the scene's coordinates.
double left(const rt::DisplayObject& scene);
double right(const rt::DisplayObject& scene);
double above(const rt::DisplayObject& scene);

}  // namespace Parking
