#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

#include "runtime/display/Geometry.h"
#include "runtime/render/DrawList.h"

namespace rt {

// Rasterises what an opaque cover (a closed curtain) hides ahead of its showing, a little each frame.
//
// A page put in under a covering curtain would otherwise rasterise all its art in one frame. The draw list
// builder asks wait() before it rasterises a top-level item: content wholly inside an opaque cover of the
// previous frame whose items are still to come in this frame's list (so would be drawn above it) is
// rasterised while this frame's allowance (kAheadPixelsPerFrame) lasts and waits for a later frame once it
// is spent, so the cost spreads over the frames the cover stays and the cover's own
// animation stays smooth. confirm() then checks, on the frame's own list, that each item left out is
// hidden by opaque items drawn above it; where one is not (the cover moved), the frame must be built again
// without waiting, so a picture never lacks anything. Nothing is kept for the content itself: its rasters
// live in the surface cache, which drops those of objects destroyed before they showed.
//
// Content that stays covered gives its rasters back when the surface cache needs the room (see
// SurfaceCache::covered): the builder marks each top-level item covered() finds hidden, and hidden content
// the cache has no room for rests, left out without counting as waiting (nothing changes while the scene
// holds), until it shows or the cache has room again.
class CoverAhead {
 public:
  static constexpr double kAheadPixelsPerFrame = 1 << 20;
  static constexpr uint64_t kNoKey = ~0ull;  // a surface key no item has

  // Starts a frame: the allowance is whole again, nothing waits yet.
  void beginFrame();
  // Is an item of the top-level list at `where` (device pixels), its surface key `self`, wholly inside a
  // cover of the previous frame that it did not help make, whose items are still to come in `list` (the
  // list built so far; the item would come next)? `present(key)`, when given, says whether the object of a
  // surface key is still in the tree being drawn: a cover whose items cannot come (its page was taken off
  // at a page swap) hides nothing.
  bool covered(const Rect& where, const DrawList& list, const std::function<bool(uint64_t)>& present = {},
               uint64_t self = kNoKey);
  // Before rasterising an item of the top-level list: `where` its device rectangle, `pixels` the raster's
  // size, `list` the list built so far, `present` and `self` as for covered(), `room` whether the surface
  // cache has room for it while covered. True: leave it out of this frame.
  bool wait(const Rect& where, double pixels, const DrawList& list, const std::function<bool(uint64_t)>& present = {},
            uint64_t self = kNoKey, bool room = true);
  // Did this frame leave anything out to be rasterised in a later frame (content resting for want of
  // room is not counted)?
  bool waiting() const;
  // The items at these positions of the list as built (ascending) were taken out of it again: what waited
  // keeps its place among the items that stay.
  void itemsRemoved(const std::vector<size_t>& positions);
  // Is every item left out hidden in `list` (the frame's list as built) by opaque items drawn above it?
  bool confirm(const DrawList& list) const;
  // Ends a frame: its opaque covers (merged where two make one rectangle) are the next frame's.
  void endFrame(const DrawList& list);

 private:
  struct Waited {
    Rect where;
    size_t index;
    bool resting;
  };
  // A cover of the previous frame and the surfaces (owner keys) of the items that made it.
  struct Cover {
    Rect rect;
    std::vector<uint64_t> keys;
  };
  std::vector<Cover> covers_;
  std::unordered_set<uint64_t> coverKeys_;
  std::unordered_set<uint64_t> drawn_;  // cover keys met in this frame's list so far
  size_t scanned_ = 0;                   // list items looked at for them
  std::vector<Waited> waited_;
  double spent_ = 0;
};

}  // namespace rt
