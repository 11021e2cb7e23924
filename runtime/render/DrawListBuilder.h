#pragma once
#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/render/CairoCompositor.h"
#include "runtime/render/CoverAhead.h"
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
// items are whole-pixel translations, cheap to compose and crisp. Content whose linear part changes
// (turning, scaling, or both) is composed from one raster at its axis scales rounded up to 1/8 octave,
// turned and scaled while composing, so it is rasterised again only when its content changes or its scale
// leaves that step (own content too large to hold whole is drawn again at each angle instead); once its
// linear part holds for a frame it is rasterised exactly again. Rasters of content already drawn at another
// transform (settling, moving and scale-step rasters) are made only while the frame has rasterised fewer
// than kSettlePixelsPerFrame pixels; past that a raster of the same look stands in for a later frame (the
// moving raster, or last frame's raster through the change of transform since), so many objects coming to
// rest or starting to move at once (a carousel ending or starting its turn, a map turning) spread their cost.
// Turned own content that changed since the last build (a video playing on a turned card) is drawn upright
// and turned while composing like moving content, as its exact raster would serve one frame only. Without
// bakeTransforms (a GPU compositor), rasters are drawn at the device scale rounded up to 1/8 octave and items
// carry the remaining transform.
//
// The top-level rasters a build lacks are painted together on FramePool::instance() before build() returns
// (a large vector drawing in bands of rows), the pixels exactly those one thread paints.
class DrawListBuilder {
 public:
  struct Options {
    bool bakeTransforms = true;
  };
  static constexpr double kSettlePixelsPerFrame = 1 << 19;
  // How far last frame's raster may be scaled to stand in: from half its size to an upscale of half an octave.
  static constexpr double kStandInScales[2] = {0.5, 1.4142};

  DrawListBuilder(SurfaceCache& cache, CairoCompositor& compositor, Options options);

  // The root's own transform, effects and visibility are not applied: rootToDevice places its local space.
  // Content entirely outside `viewport` (device pixels) is skipped. With `ahead`, a top-level item whose
  // raster is missing is left out when ahead->wait() says so (see CoverAhead.h).
  DrawList build(const DisplayObject& root, const Matrix& rootToDevice, const Rect& viewport,
                 CoverAhead* ahead = nullptr);

  // Ids of the objects whose content or group was rasterised by the last build.
  const std::vector<uint64_t>& rasterised() const { return rasterised_; }
  // Must the next build run even if the scene holds? When the last one let rasters stand in for the ones
  // wanted, or drew content from its moving raster: content that stopped is then drawn exactly.
  bool settling() const { return standIns_ > 0 || movingPlaced_ > 0; }
  // Did the last build leave content that asked to be rasterised ahead for a later frame?
  bool aheadLeft() const { return aheadLeft_; }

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
  // Where o's raster goes for its full matrix m; `bounds` (o's own content, local space) when known.
  std::optional<Placement> place(const DisplayObject& o, const Matrix& m, const Rect* bounds = nullptr);
  Placement scaledPlacement(const Matrix& m) const;
  // Whole-pixel raster rectangle for content bounds, cut to the visible part and a margin when too large.
  // Upright content under a clip (a scroll rectangle, in target space) is cut to the clip instead when that
  // is small enough, so a clipped page sliding in keeps one raster: what lies outside its clip is never shown.
  std::optional<Rect> rasterPixels(const Rect& bounds, const Placement& p, bool& partial,
                                   const std::optional<Rect>& clip = std::nullopt) const;
  // The same for bounds already in raster space.
  std::optional<Rect> rasterSpacePixels(const Rect& rasterBounds, const Placement& p, bool& partial,
                                        const std::optional<Rect>& clip = std::nullopt) const;
  // The cached raster for key, when it holds all of what shows at p (of the viewport, cut by clip if any).
  const CachedRaster* findValid(const SurfaceKey& key, const Placement& p,
                                const std::optional<Rect>& clip = std::nullopt);
  // When the frame's allowance is spent: switches p and key to a raster of the same look that the cache
  // holds (true), which stands in for the one wanted: the moving raster (for an exact one), else the raster
  // the object was drawn from last frame, through the change of its transform since, if that changes its
  // scale by no more than kStandInScales allows. `look` gives the key's content at a placement.
  bool standIn(const Matrix& m, Placement& p, SurfaceKey& key, const std::function<uint64_t(const Placement&)>& look);
  void noteRaster(const DisplayObject& o, const Surface& s);
  // Makes the blank surface for o's own content now and paints it with the build's other rasters in
  // parallel before build() returns (paintPending()). Until then its pixels and coverage are unknown, and
  // nothing during the walk reads them: groups record their items and are composed after the painting.
  std::shared_ptr<Surface> rasterise(const DisplayObject& o, const Matrix& toRaster, const Rect& pixels, uint64_t key);
  // Paints the pending rasters on FramePool::instance(), then composes the pending groups in the order they
  // were made (a group after the groups inside it), and takes out of `list` the items that proved blank.
  void paintPending(DrawList& list);
  // Should the raster of pixels `px` at p, of raster owner `owner`, wait for a later frame (a top-level
  // item under a cover)?
  bool mayWait(const Placement& p, const Rect& px, uint64_t owner);
  // Rasterises o's own content outside the viewport when it asks for that (rasterAhead), while the
  // frame has rasterised under CoverAhead::kAheadPixelsPerFrame; nothing is drawn.
  void rasteriseAhead(const DisplayObject& o, const Placement& p, const SurfaceKey& key);
  Matrix maskToSpace(const DisplayObject& masked, const Matrix& m) const;
  // Is the object of raster key `key` in the tree being drawn (visible)? Learnt once per build, when asked.
  bool inTree(uint64_t key);

  SurfaceCache& cache_;
  CairoCompositor& compositor_;
  Options options_;
  const DisplayObject* root_ = nullptr;
  Matrix rootToSpace_;  // the root's local space to the space being drawn into
  Rect viewport_;       // visible part of that space
  std::vector<uint64_t> rasterised_;
  CoverAhead* ahead_ = nullptr;  // the build under way's, if any
  DrawList* list_ = nullptr;     // its top-level list
  int groupDepth_ = 0;           // groups being rasterised around the current object
  bool aheadLeft_ = false;       // content asking to be rasterised ahead waits for a later frame
  double rasterisedPixels_ = 0;  // pixels rasterised by the build under way
  int standIns_ = 0;             // moving rasters standing in, in the build under way
  int movingPlaced_ = 0;         // objects placed on their moving raster, in the build under way
  // Top-level rasters to paint before the build under way returns.
  struct Pending {
    const DisplayObject* object;
    Matrix toRaster;
    Rect pixels;
    std::shared_ptr<Surface> surface;
  };
  std::vector<Pending> pending_;
  // Groups to compose once the rasters they show are painted.
  struct PendingGroup {
    const DisplayObject* object;
    std::shared_ptr<Surface> surface, coverage;  // coverage: its mask's, when it has one
    Matrix toSurface;                            // its local space to the surface's pixels
    double grow;                                 // the raster's scale, which its filters' blur takes
    std::vector<std::pair<DrawItem, bool>> items, maskItems;  // in drawing order, with whether each erases
  };
  std::vector<PendingGroup> groups_;
  void paintGroup(const PendingGroup& g);
  std::optional<std::unordered_set<uint64_t>> treeIds_;  // ids of the visible objects of the build under way
  // Linear parts of matrices in the previous and the current build, and the own content version they were
  // drawn with, by object id (see place()).
  struct Seen {
    Matrix linear;
    uint64_t content;
  };
  std::unordered_map<uint64_t, Seen> lastLinear_, linear_;
  // The raster each object was drawn from in the previous and the current build, by raster owner key.
  struct Drawn {
    uint64_t frameKey;
    Matrix toRaster;
  };
  std::unordered_map<uint64_t, Drawn> lastDrawn_, drawn_;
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
