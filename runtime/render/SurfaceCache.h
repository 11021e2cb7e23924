#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/display/Geometry.h"
#include "runtime/render/DrawList.h"

namespace rt {

// A cached raster: its surface and the raster-space position of its top-left pixel. A partial raster
// (content too large to hold whole, or held only where the screen can show it) covers only part of
// raster space; `whole`, when known, is the raster rectangle of all of the content (nothing lies outside it).
struct CachedRaster {
  std::shared_ptr<const Surface> surface;
  Point origin;
  bool partial = false;
  Rect whole;
};

// What a raster shows: whose it is (an object id combined with the kind of raster), which look of it
// (content version, or a signature of a flattened subtree), and at which quantised raster transform.
struct SurfaceKey {
  uint64_t owner = 0;
  uint64_t content = 0;
  uint64_t frame = 0;
};

// Rasters kept between frames. An owner keeps rasters of its latest content only (a new content drops the
// older ones) and of at most kFramesPerOwner transforms, least recently used first out; a large raster
// (kLargePixels or more) keeps beside it only the owner's rasters in use this frame, so content drawn again
// every frame holds one copy. endFrame() drops what was not used for kEvictAfterFrames frames and
// everything of owners that died, then, while the rasters hold more than kMaxBytes, those not shown in
// the frame just ended: first the ones not used in it (unused longest first), then the ones used but
// covered (see covered(); shown longest ago first). It then ages RasterPool::instance()'s waiting buffers.
// So a page that stays wholly covered (a carousel under a game) gives its rasters back once others need
// the room, and is rasterised again ahead of its showing when roomFor() allows, or when it shows.
class SurfaceCache {
 public:
  static constexpr uint64_t kEvictAfterFrames = 120;
  static constexpr size_t kFramesPerOwner = 3;
  static constexpr double kLargePixels = 1 << 20;
  static constexpr size_t kMaxBytes = size_t(48) << 20;
  // A living owner whose rasters all went is forgotten this long after it last showed.
  static constexpr uint64_t kForgetAfterFrames = 30 * kEvictAfterFrames;
  static constexpr uint64_t kCalmFrames = 60;

  // The raster for k, or null; a hit counts as a use in this frame.
  const CachedRaster* find(const SurfaceKey& k);
  // Stores a fresh raster for k; `life` expires when its owner dies (an empty token never does).
  void put(const SurfaceKey& k, CachedRaster raster, std::weak_ptr<const void> life = {});
  // The owner's raster found or stored in this frame is wholly hidden by opaque content drawn above it: it
  // counts as used (it stays) but not as shown (it may go for room, see above).
  void covered(uint64_t owner);
  // Would a raster of `bytes` for covered content of `owner` fit under kMaxBytes beside the rasters shown
  // in this frame or the one before and the covered ones shown more recently than that owner (content
  // never shown yet, a page put in under a curtain, comes first)? What else the cache holds would go first.
  // Content shown before never gets room within kCalmFrames endFrame()s of one that had to drop covered
  // rasters: what a frame rasterises after this is asked is not known yet, so covered content would
  // otherwise come and go frame by frame.
  bool roomFor(uint64_t owner, size_t bytes) const;
  // Did the owner's rasters go for room while it was covered (and none was made since)?
  bool resting(uint64_t owner) const;
  void endFrame();
  void clear() { owners_.clear(); }

  size_t size() const;
  // Bytes of pixels the kept rasters hold.
  size_t bytes() const;
  // Rasters stored since the cache was made.
  uint64_t stored() const { return stored_; }

 private:
  static constexpr uint64_t kNever = ~0ull;  // "shown" of content not shown yet: the newest of all
  struct Entry {
    uint64_t content, frame, lastUsed;
    CachedRaster raster;
  };
  // A mortal owner stays while it lives even when its rasters went for room, so roomFor() knows when it
  // showed last.
  struct Owner {
    std::weak_ptr<const void> life;
    bool mortal = false;
    std::vector<Entry> entries;
    uint64_t lastShown = kNever, shownBefore = kNever;  // the frame it showed in last, and the one before
  };
  void markShown(Owner& o);
  bool shownLately(const Owner& o) const;
  std::unordered_map<uint64_t, Owner> owners_;
  uint64_t frame_ = 0;
  uint64_t stored_ = 0;
  uint64_t droppedCovered_ = kNever;  // the last frame whose end dropped covered rasters for room
};

}  // namespace rt
