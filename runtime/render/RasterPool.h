#pragma once
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace rt {

// Pixel buffers of large rasters, kept a moment after their surface goes, so that content drawn afresh
// every frame (a turning picture too large to keep whole) reuses the buffer of the frame before instead of
// mapping, faulting in and unmapping megabytes each frame. Only buffers of kMinBytes or more are pooled.
// A buffer's capacity is its size rounded up to an eighth of its octave. A released buffer waits for a
// surface of the same capacity only when one was asked for within kIdleFrames endFrame()s (so a page
// going away leaves nothing behind), at most kMaxFree of them and kMaxFreeBytes together (the longest
// waiting goes first), and for kIdleFrames endFrame()s at most. Surfaces may outlive their pool (their buffers are
// then freed with them). Main thread only.
class RasterPool {
 public:
  static constexpr size_t kMinBytes = size_t(256) << 10;
  static constexpr size_t kMaxFree = 2;
  static constexpr size_t kMaxFreeBytes = size_t(24) << 20;
  static constexpr uint64_t kIdleFrames = 1;

  // The pool of the process's rasters.
  static RasterPool& instance();

  RasterPool();
  ~RasterPool();
  RasterPool(const RasterPool&) = delete;
  RasterPool& operator=(const RasterPool&) = delete;

  // A new transparent ARGB32 image of w x h pixels (w, h > 0), its buffer taken from the pool when one of
  // its capacity waits there; check cairo_surface_status as for cairo_image_surface_create.
  cairo_surface_t* createImage(int width, int height);
  // Frees the buffers that waited more than kIdleFrames frames.
  void endFrame();

  size_t freeCount() const;
  size_t freeBytes() const;
  // Buffers handed out again since the pool was made.
  uint64_t reused() const;

  // The capacity a buffer of `bytes` gets (bytes itself below kMinBytes).
  static size_t capacityFor(size_t bytes);

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace rt
