#pragma once
#include "runtime/render/DrawList.h"

namespace rt {

// Removes the items that later, opaque items hide wholly: an item whose device rectangle (cut by its clip
// and by the viewport, device pixels) lies inside the opaque rectangle of one item above it that is drawn at full alpha and not turned. Only
// surfaces that know their opaque part (Surface::opaque) hide anything, so the picture stays the same;
// a page under a full-screen page or curtain then costs nothing to compose.
void dropHidden(DrawList& list, const Rect& viewport);

// The device pixels an item surely paints opaque (empty when it knows of none, is faded or is turned).
Rect opaqueCover(const DrawItem& item);

}  // namespace rt
