#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/display/Geometry.h"
#include "runtime/render/DrawList.h"

namespace rt {

// A cached raster: its surface and the raster-space position of its top-left pixel. A partial raster
// (content too large to hold whole) covers only the part of raster space that was visible.
struct CachedRaster {
  std::shared_ptr<const Surface> surface;
  Point origin;
  bool partial = false;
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
// everything of owners that died, then, while the rasters hold more than kMaxBytes, those unused longest
// (never one used in the frame just ended), and ages RasterPool::instance()'s waiting buffers.
class SurfaceCache {
 public:
  static constexpr uint64_t kEvictAfterFrames = 120;
  static constexpr size_t kFramesPerOwner = 3;
  static constexpr double kLargePixels = 1 << 20;
  static constexpr size_t kMaxBytes = size_t(64) << 20;

  // The raster for k, or null; a hit counts as a use in this frame.
  const CachedRaster* find(const SurfaceKey& k);
  // Stores a fresh raster for k; `life` expires when its owner dies (an empty token never does).
  void put(const SurfaceKey& k, CachedRaster raster, std::weak_ptr<const void> life = {});
  void endFrame();
  void clear() { owners_.clear(); }

  size_t size() const;
  // Bytes of pixels the kept rasters hold.
  size_t bytes() const;
  // Rasters stored since the cache was made.
  uint64_t stored() const { return stored_; }

 private:
  struct Entry {
    uint64_t content, frame, lastUsed;
    CachedRaster raster;
  };
  struct Owner {
    std::weak_ptr<const void> life;
    bool mortal = false;
    std::vector<Entry> entries;
  };
  std::unordered_map<uint64_t, Owner> owners_;
  uint64_t frame_ = 0;
  uint64_t stored_ = 0;
};

}  // namespace rt
