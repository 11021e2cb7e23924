#pragma once
#include <cstddef>
#include <vector>

#include "runtime/display/Geometry.h"
#include "runtime/render/DrawList.h"

namespace rt {

// Rasterises what an opaque cover (a closed curtain) hides ahead of its showing, a little each frame.
//
// A page put in under a covering curtain would otherwise rasterise all its art in one frame. The draw list
// builder asks wait() before it rasterises a top-level item: content wholly inside the opaque covers of the
// previous frame is rasterised while this frame's allowance (kAheadPixelsPerFrame) lasts and waits for a
// later frame once it is spent, so the cost spreads over the frames the cover stays and the cover's own
// animation stays smooth. confirm() then checks, on the frame's own list, that each item left out is
// hidden by opaque items drawn above it; where one is not (the cover moved), the frame must be built again
// without waiting, so a picture never lacks anything. Nothing is kept for the content itself: its rasters
// live in the surface cache, which drops those of objects destroyed before they showed.
class CoverAhead {
 public:
  static constexpr double kAheadPixelsPerFrame = 1 << 20;

  // Starts a frame: the allowance is whole again, nothing waits yet.
  void beginFrame();
  // Before rasterising an item of the top-level list: `where` its device rectangle, `pixels` the raster's
  // size, `index` the list position it would take. True: leave it out of this frame.
  bool wait(const Rect& where, double pixels, size_t index);
  // Did this frame leave anything out?
  bool waiting() const { return !waited_.empty(); }
  // Is every item left out hidden in `list` (the frame's list as built) by opaque items drawn above it?
  bool confirm(const DrawList& list) const;
  // Ends a frame: its opaque covers (merged where two make one rectangle) are the next frame's.
  void endFrame(const DrawList& list);

 private:
  struct Waited {
    Rect where;
    size_t index;
  };
  std::vector<Rect> covers_;
  std::vector<Waited> waited_;
  double spent_ = 0;
};

}  // namespace rt
