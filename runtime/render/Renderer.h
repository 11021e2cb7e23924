#pragma once
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/render/CairoCompositor.h"
#include "runtime/render/CoverAhead.h"
#include "runtime/render/DamageTracker.h"
#include "runtime/render/DrawList.h"
#include "runtime/render/DrawListBuilder.h"
#include "runtime/render/SurfaceCache.h"

namespace rt {

// Rasterise once, compose every frame: a surface cache, the draw list builder and the CPU compositor.
// The root's own transform, effects and visibility are not applied (rootToDevice places its local space);
// its descendants' are. While the scene (DisplayObject::sceneVersion), root, matrix and viewport hold, the
// previous draw list is reused as is (unless it let moving rasters stand in for exact ones, or left hidden
// content or content asking to be rasterised ahead waiting). Items that opaque items above them hide wholly are left out of every list (see
// Occlusion.h), and content such items hide is rasterised ahead, spread over frames (see CoverAhead.h).
class Renderer {
 public:
  using Options = DrawListBuilder::Options;

  Renderer() : Renderer(Options{}) {}
  explicit Renderer(Options options);

  // The list to compose for one frame; items wholly outside `viewport` (device pixels) are left out
  // (no viewport: nothing is left out, and very large rasters are cut to the first 4096 x 4096 pixels).
  DrawList buildDrawList(const DisplayObject& root, const Matrix& rootToDevice,
                         std::optional<Rect> viewport = std::nullopt);
  // Builds and composes over the target's pixels (an image surface; the target is not cleared), shared
  // among the frame pool's threads in bands of rows where the target is large enough, as renderFrame does.
  void render(const DisplayObject& root, cairo_surface_t* target, const Matrix& rootToDevice);
  // Draws one frame of root into a target that still holds this renderer's previous frame (a window's
  // pixels, a frame buffer) and returns what changed: only the damaged rectangles (DamageTracker) are
  // cleared to transparent and composed, so the pixels are those of composing the whole list over a
  // cleared frame. The whole frame is drawn on the first call, when `targetKept` is false (the caller knows
  // the pixels were lost), and when the target's pixels, size or stride or rootToDevice changed; nothing is
  // drawn when nothing changed. Large damage is composed in bands of rows shared among the frame pool's
  // threads (RowBands), to the same pixels as one thread composing it.
  Damage renderFrame(const DisplayObject& root, cairo_surface_t* target, const Matrix& rootToDevice,
                     bool targetKept = true);
  // renderFrame's second step: composes the damage of `list`, which buildDrawList made for this target
  // (its size as the viewport) and rootToDevice.
  Damage composeFrame(const DrawList& list, cairo_surface_t* target, const Matrix& rootToDevice,
                      bool targetKept = true);
  // A frame is composed in bands on several threads when composing it on one would cost at least this
  // many copies of an opaque pixel, estimated from the pixels each item covers within the damage and how it
  // is drawn (see Renderer.cpp). Sharing costs a fixed part (waking the pool, a cairo target per band):
  // bench/compose_bands found it to outweigh what it saves below about 0.3 ms of work on one thread, more on
  // a loaded machine. This is about 0.4 ms on that bench's flat art and about 1 ms on the app's scenes, whose
  // pixels cost two to three times as much (the rabbit game's frames then share about half the time).
  static constexpr double kMinSharedWork = 2e6;

  // Changes that threshold; for the bench that measures where sharing pays.
  void setMinSharedWork(double work) { minSharedWork_ = work; }
  // The bands of rows the last renderFrame or render composed in (1: on the calling thread alone; 0: it
  // drew nothing).
  int bandsLastFrame() const { return bandsLastFrame_; }
  // Builds the same list and erases it from the target's pixels (each item's coverage removes alpha).
  void erase(const DisplayObject& root, cairo_surface_t* target, const Matrix& rootToDevice);

  // Ids of the objects rasterised by the last build (none when the previous list was reused).
  const std::vector<uint64_t>& rasterisedLastFrame() const;
  const SurfaceCache& cache() const { return cache_; }
  CairoCompositor& compositor() { return compositor_; }

 private:
  SurfaceCache cache_;
  CairoCompositor compositor_;
  DrawListBuilder builder_;
  CoverAhead ahead_;
  std::vector<uint64_t> rasterised_;  // by the last build, both passes when it was built twice
  struct LastList {
    const DisplayObject* root = nullptr;
    std::weak_ptr<const void> life;
    Matrix matrix;
    Rect viewport;
    uint64_t scene = 0;
    DrawList list;
  } last_;
  bool reused_ = false;
  // What renderFrame drew into last: a new one, or a new placement, is drawn whole.
  struct FrameTarget {
    const unsigned char* pixels = nullptr;
    int width = 0, height = 0, stride = 0;
    Matrix matrix;
    bool operator==(const FrameTarget&) const = default;
  } frameTarget_;
  DamageTracker damage_;
  double minSharedWork_ = kMinSharedWork;
  int bandsLastFrame_ = 0;
};

// Renders root (identity placement) over a `background` (0xRRGGBB) frame of width x height pixels and
// writes it as a PNG file. Returns false, with a log line naming the file, when the size is not positive
// or the file cannot be written.
bool saveScreenshot(const DisplayObject& root, int width, int height, const std::string& pngPath,
                    uint32_t background = 0xffffff);

}  // namespace rt
