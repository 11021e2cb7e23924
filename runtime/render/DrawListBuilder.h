#pragma once
#include <optional>
#include <unordered_map>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/render/CairoCompositor.h"
#include "runtime/render/DrawList.h"
#include "runtime/render/SurfaceCache.h"

namespace rt {

// Walks a display tree into a draw list, rasterising what the cache lacks.
//
// Visible objects only; masks are not drawn as content. Leaves become one item each, with the alpha and
// colour multipliers of their chain and the clip of axis-aligned scroll rectangles. A subtree that needs a
// group (a mask, layer or erase blending, a child that erases, colour offsets, filters, cacheAsBitmap, a
// scroll rectangle under rotation) is flattened into one surface, cached while its look holds. An erasing
// object clears what its parent's group drew beneath it; at the top of the tree (no group) it erases nothing.
//
// With bakeTransforms (the CPU path) rasters are drawn through the full linear part of their matrix, so
// items are whole-pixel translations, cheap to compose and crisp; rotating content is re-rasterised while
// it turns (cheaper than composing it rotated). Content whose scale changes without rotation is drawn from
// a raster at a rounded scale and scaled while composing, until its scale holds for a frame. Without
// bakeTransforms (a GPU compositor), rasters are drawn at the device scale rounded up to 1/8 octave and
// items carry the remaining transform.
class DrawListBuilder {
 public:
  struct Options {
    bool bakeTransforms = true;
  };

  DrawListBuilder(SurfaceCache& cache, CairoCompositor& compositor, Options options);

  // The root's own transform, effects and visibility are not applied: rootToDevice places its local space.
  // Content entirely outside `viewport` (device pixels) is skipped.
  DrawList build(const DisplayObject& root, const Matrix& rootToDevice, const Rect& viewport);

  // Ids of the objects whose content or group was rasterised by the last build.
  const std::vector<uint64_t>& rasterised() const { return rasterised_; }

 private:
  struct Tint {
    double alpha = 1, red = 1, green = 1, blue = 1;
  };
  struct Placement {
    Matrix toRaster;        // local space to raster space
    Matrix rasterToSpace;   // raster space to the space being drawn into
    uint64_t frameKey = 0;
  };
  class Sink;
  class ListSink;
  class GroupSink;

  void emitObject(const DisplayObject& o, const Matrix& m, Tint tint, std::optional<Rect> clip, Sink& sink,
                  bool interior);
  void emitLeaf(const DisplayObject& o, const Matrix& m, const Tint& tint, const std::optional<Rect>& clip,
                Sink& sink);
  void emitGroup(const DisplayObject& o, const Matrix& m, const Tint& tint, const std::optional<Rect>& clip,
                 Sink& sink);
  std::optional<CachedRaster> rasteriseGroup(const DisplayObject& o, const Matrix& m, const Placement& p,
                                             const Matrix& maskToSpace);
  void emitItem(const CachedRaster& r, const Placement& p, const Tint& tint, const std::optional<Rect>& clip,
                Sink& sink, bool erase);
  std::optional<Placement> place(const DisplayObject& o, const Matrix& m);
  Placement scaledPlacement(const Matrix& m) const;
  // Whole-pixel raster rectangle for content bounds, cut to the visible part when too large.
  std::optional<Rect> rasterPixels(const Rect& bounds, const Placement& p, bool& partial) const;
  // The same for bounds already in raster space.
  std::optional<Rect> rasterSpacePixels(const Rect& rasterBounds, const Placement& p, bool& partial) const;
  const CachedRaster* findValid(const SurfaceKey& key, const Placement& p);
  Matrix maskToSpace(const DisplayObject& masked, const Matrix& m) const;

  SurfaceCache& cache_;
  CairoCompositor& compositor_;
  Options options_;
  const DisplayObject* root_ = nullptr;
  Matrix rootToSpace_;  // the root's local space to the space being drawn into
  Rect viewport_;       // visible part of that space
  std::vector<uint64_t> rasterised_;
  // Linear parts of matrices in the previous and the current build, by object id (see place()).
  std::unordered_map<uint64_t, Matrix> lastLinear_, linear_;
  // Own content bounds by object id, with the content version they were measured at.
  struct MeasuredBounds {
    uint64_t version;
    Rect bounds;
  };
  std::unordered_map<uint64_t, MeasuredBounds> bounds_;
  const Rect& contentBounds(const DisplayObject& o);
};

// Does o have to be drawn as one flattened group when its full matrix is m?
bool needsGroup(const DisplayObject& o, const Matrix& m);

}  // namespace rt
