// Rasters of content that stays covered. The surface cache lets them go when room is needed (after the
// unused ones, shown longest ago first), never what the frame shows; a page under an opaque page then
// holds no rasters, is not rasterised again while it stays covered, is rasterised ahead once there is room
// again, and shows pixel for pixel as a fresh render when its cover goes.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "runtime/display/Stage.h"
#include "runtime/render/Rasterizer.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/SurfaceCache.h"
#include "tests/runtime/render/RenderTestSupport.h"

namespace rt {
namespace {

using testing::rectShape;

constexpr int kSide = 1024;                 // a raster of 4 MiB
constexpr size_t kRasterBytes = size_t(kSide) * kSide * 4;
constexpr uint64_t kShownOwner = 1000;
constexpr uint64_t kFrameKey = 1;

CachedRaster raster(uint64_t owner) { return {newSurface(kSide, kSide, owner), {}}; }

// A cache holding `count` rasters of owners 1..count, each shown in frame (owner - 1), then all used and
// covered in the frames after, and one raster of kShownOwner shown in every frame.
struct CoveredCache {
  SurfaceCache cache;
  explicit CoveredCache(uint64_t count) {
    for (uint64_t owner = 1; owner <= count; ++owner) {
      cache.put({owner, 1, kFrameKey}, raster(owner));
      for (uint64_t older = 1; older < owner; ++older) {
        cache.find({older, 1, kFrameKey});
        cache.covered(older);
      }
      cache.endFrame();
    }
  }
  bool holds(uint64_t owner) { return cache.find({owner, 1, kFrameKey}) != nullptr; }
};

TEST(SurfaceCacheCovered, CoveredRastersGoForRoomShownLongestAgoFirstAndShownOnesStay) {
  constexpr uint64_t kCovered = SurfaceCache::kMaxBytes / kRasterBytes;  // exactly at the cap
  CoveredCache c(kCovered);
  EXPECT_EQ(c.cache.bytes(), kCovered * kRasterBytes) << "at the cap nothing goes";
  // Three rasters shown now, over the cap.
  for (uint64_t k = 0; k < 3; ++k) c.cache.put({kShownOwner + k, 1, kFrameKey}, raster(kShownOwner + k));
  for (uint64_t owner = 1; owner <= kCovered; ++owner) {
    c.cache.find({owner, 1, kFrameKey});
    c.cache.covered(owner);
  }
  c.cache.endFrame();
  EXPECT_LE(c.cache.bytes(), SurfaceCache::kMaxBytes);
  for (uint64_t k = 0; k < 3; ++k) EXPECT_TRUE(c.holds(kShownOwner + k)) << "shown this frame";
  for (uint64_t owner = 1; owner <= 3; ++owner) EXPECT_FALSE(c.holds(owner)) << owner << " showed longest ago";
  EXPECT_TRUE(c.holds(4));
  EXPECT_TRUE(c.holds(kCovered));
}

TEST(SurfaceCacheCovered, UnusedRastersGoBeforeCoveredOnes) {
  SurfaceCache cache;
  cache.put({1, 1, kFrameKey}, raster(1));  // never used again
  cache.endFrame();
  constexpr uint64_t kCovered = SurfaceCache::kMaxBytes / kRasterBytes;
  for (uint64_t owner = 2; owner <= kCovered + 1; ++owner) cache.put({owner, 1, kFrameKey}, raster(owner));
  for (uint64_t owner = 2; owner <= kCovered + 1; ++owner) cache.covered(owner);
  cache.endFrame();
  EXPECT_EQ(cache.find({1, 1, kFrameKey}), nullptr);
  for (uint64_t owner = 2; owner <= kCovered + 1; ++owner) EXPECT_NE(cache.find({owner, 1, kFrameKey}), nullptr);
}

TEST(SurfaceCacheCovered, RoomGoesFirstToContentNeverShownAndNotBackAtOnceAfterADrop) {
  constexpr uint64_t kCovered = SurfaceCache::kMaxBytes / kRasterBytes;
  CoveredCache c(kCovered);
  EXPECT_TRUE(c.cache.roomFor(9999, SurfaceCache::kMaxBytes - kRasterBytes))
      << "new content outranks all content shown before: only the raster shown now stays beside it";
  EXPECT_FALSE(c.cache.roomFor(1, kRasterBytes + 1)) << "the oldest shown: everything newer stays beside it";
  EXPECT_TRUE(c.cache.roomFor(1, kRasterBytes));

  // A drop of covered rasters for room: content shown before waits a while before it comes back.
  for (uint64_t k = 0; k < 3; ++k) c.cache.put({kShownOwner + k, 1, kFrameKey}, raster(kShownOwner + k));
  for (uint64_t owner = 1; owner <= kCovered; ++owner) {
    c.cache.find({owner, 1, kFrameKey});
    c.cache.covered(owner);
  }
  c.cache.endFrame();
  ASSERT_FALSE(c.holds(1));
  EXPECT_FALSE(c.cache.roomFor(1, 0)) << "right after a drop";
  EXPECT_TRUE(c.cache.roomFor(9999, 0)) << "new content is never held back";
  for (uint64_t f = 0; f <= SurfaceCache::kCalmFrames; ++f) c.cache.endFrame();
  EXPECT_TRUE(c.cache.roomFor(1, 0)) << "calm again, and what was in the way went unused";
}

// A page of large translucent layers (each a fifth of the cache's cap) under an opaque page (a quarter)
// with translucent art on it (a quarter) that covers the whole stage, with a small square moving over it
// so every frame is built: page and cover together are over the cap, the page and the bare cover are not.
struct CoveredPageScene {
  static inline const int kStage = int(std::sqrt(double(SurfaceCache::kMaxBytes) / 16));
  static inline const int kLayer = int(kStage * std::sqrt(0.8));
  static constexpr int kLayers = 3;
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(kStage, kStage);
  std::shared_ptr<DisplayContainer> page = std::make_shared<DisplayContainer>();
  std::shared_ptr<DisplayContainer> cover = std::make_shared<DisplayContainer>();
  std::shared_ptr<Shape> mover = rectShape(0, 0, 40, 40, 0x202020);
  std::set<uint64_t> pageIds;
  Renderer renderer;
  int step = 0;

  CoveredPageScene() {
    for (int i = 0; i < kLayers; ++i) {
      auto layer = rectShape(i * 40, i * 30, kLayer, kLayer, 0x103050 * (i + 1), 0.5);
      pageIds.insert(layer->id());
      page->addChild(layer);
    }
    stage->addChild(page);
    cover->addChild(rectShape(0, 0, kStage, kStage, 0xf0c040));
    cover->addChild(rectShape(0, 0, kStage, kStage, 0x40a0f0, 0.5));  // its art
    stage->addChild(mover);
  }
  std::unique_ptr<testing::Pixmap> frame() {
    mover->setPosition(double(++step % 50), 0);
    return testing::renderScene(*stage, kStage, kStage, &renderer);
  }
  std::unique_ptr<testing::Pixmap> fresh() const { return testing::renderScene(*stage, kStage, kStage); }
  bool rasterisedPage() const {
    for (uint64_t id : renderer.rasterisedLastFrame())
      if (pageIds.count(id)) return true;
    return false;
  }
};

TEST(CoveredRasters, APageUnderAnOpaquePageGivesItsRastersBackAndShowsExactlyWhenUncovered) {
  CoveredPageScene scene;
  scene.frame();
  scene.stage->addChildAt(scene.cover, 1);  // under the mover
  for (int f = 0; f < 5; ++f) scene.frame();
  EXPECT_LE(scene.renderer.cache().bytes(), SurfaceCache::kMaxBytes) << "covered rasters went for room";

  for (int f = 0; f < 2 * int(SurfaceCache::kCalmFrames); ++f) {
    scene.frame();
    EXPECT_FALSE(scene.rasterisedPage()) << "frame " << f << ": a covered page without room is not drawn again";
  }

  scene.stage->removeChild(scene.cover);
  auto uncovered = scene.frame();
  EXPECT_EQ(testing::differingFraction(*uncovered, *scene.fresh(), 0), 0);
}

TEST(CoveredRasters, ACoveredPageIsRasterisedAheadOnceThereIsRoomAndItsFirstUncoveredFrameDrawsNothing) {
  CoveredPageScene scene;
  scene.frame();
  scene.stage->addChildAt(scene.cover, 1);
  for (int f = 0; f < 5; ++f) scene.frame();
  ASSERT_LE(scene.renderer.cache().bytes(), SurfaceCache::kMaxBytes);
  scene.cover->removeChildAt(1);  // the cover's art goes: room again
  bool again = false;
  for (int f = 0; f < 4 * int(SurfaceCache::kCalmFrames); ++f) {
    scene.frame();
    again = again || scene.rasterisedPage();
  }
  EXPECT_TRUE(again) << "the page came back while still covered";
  scene.stage->removeChild(scene.cover);
  auto uncovered = scene.frame();
  EXPECT_FALSE(scene.rasterisedPage()) << "its first uncovered frame is composed from cached rasters";
  EXPECT_EQ(testing::differingFraction(*uncovered, *scene.fresh(), 0), 0);
}

TEST(CoveredRasters, APageRestingUnderAPageSwappedForAnotherInOneFrameStaysLeftOut) {
  CoveredPageScene scene;
  scene.frame();
  scene.stage->addChildAt(scene.cover, 1);
  for (int f = 0; f < 5; ++f) scene.frame();
  ASSERT_LE(scene.renderer.cache().bytes(), SurfaceCache::kMaxBytes);

  // The covering page goes and an equal one comes in the same frame (a popup replaced by the next one).
  auto next = std::make_shared<DisplayContainer>();
  next->addChild(rectShape(0, 0, CoveredPageScene::kStage, CoveredPageScene::kStage, 0x60d080));
  next->addChild(rectShape(0, 0, CoveredPageScene::kStage, CoveredPageScene::kStage, 0xa040f0, 0.5));
  scene.stage->removeChild(scene.cover);
  scene.cover.reset();
  scene.stage->addChildAt(next, 1);
  auto swapped = scene.frame();
  EXPECT_FALSE(scene.rasterisedPage()) << "still hidden: not rasterised at the swap";
  EXPECT_EQ(testing::differingFraction(*swapped, *scene.fresh(), 0), 0);

  scene.stage->removeChild(next);
  auto uncovered = scene.frame();
  EXPECT_EQ(testing::differingFraction(*uncovered, *scene.fresh(), 0), 0);
}

}  // namespace
}  // namespace rt
