// Rasterising ahead. A page put in under a closed curtain is rasterised over the frames the curtain stays,
// within the per-frame allowance, so the frame the curtain opens on rasterises nothing; the picture never
// lacks anything, and rasters of a page gone before it showed are dropped. Content that asks for it
// (the curtain's panels) is rasterised while still outside the screen, so it slides in ready.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "runtime/display/Stage.h"
#include "runtime/render/CoverAhead.h"
#include "runtime/render/Renderer.h"
#include "tests/runtime/render/RenderTestSupport.h"

namespace rt {
namespace {

using testing::rectShape;

constexpr int kSize = 1000;
constexpr int kPageShapes = 8;    // two frames' worth
constexpr int kLargePage = 14;    // three frames' worth
constexpr double kShapeSide = 500;  // each about a quarter of the allowance
constexpr double kPanelOverlap = 20;

// An item of a surface (key 7) that paints the whole kSize x kSize screen opaquely.
DrawItem opaqueScreenItem() {
  auto surface = std::make_shared<Surface>();
  surface->key = 7;
  surface->width = surface->height = kSize;
  surface->opaque = {0, 0, double(kSize), double(kSize)};
  DrawItem item;
  item.surface = surface;
  return item;
}

// A stage with a curtain of two opaque panels that meet in the middle (neither covers the screen alone),
// and a page of overlapping opaque squares to put in beneath it.
struct CurtainScene {
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(kSize, kSize);
  std::shared_ptr<DisplayContainer> curtain = std::make_shared<DisplayContainer>();
  std::shared_ptr<DisplayContainer> page = std::make_shared<DisplayContainer>();
  std::set<uint64_t> pageIds;
  Renderer renderer;

  explicit CurtainScene(int shapes = kPageShapes) {
    curtain->addChild(rectShape(0, 0, kSize / 2 + kPanelOverlap, kSize, 0xff8a3d));
    curtain->addChild(rectShape(kSize / 2 - kPanelOverlap, 0, kSize / 2 + kPanelOverlap, kSize, 0xffc53d));
    stage->addChild(curtain);
    for (int i = 0; i < shapes; ++i) {
      auto s = rectShape((i % 3) * 250, (i / 3 % 3) * 250, kShapeSide, kShapeSide, 0x0a1020 * (i + 1));
      pageIds.insert(s->id());
      page->addChild(s);
    }
  }
  std::unique_ptr<testing::Pixmap> frame() { return testing::renderScene(*stage, kSize, kSize, &renderer); }
  const std::vector<uint64_t>& rasterised() const { return renderer.rasterisedLastFrame(); }
  // The same stage drawn by a renderer that has cached nothing.
  std::unique_ptr<testing::Pixmap> fresh() const { return testing::renderScene(*stage, kSize, kSize); }
};

TEST(CoverAhead, PageUnderClosedCurtainIsRasterisedOverFramesAndNothingOnTheFrameItOpens) {
  CurtainScene scene;
  scene.frame();  // the curtain is up
  scene.stage->addChildAt(scene.page, 0);
  std::set<uint64_t> done;
  int framesRasterising = 0;
  for (int frame = 0; frame < kPageShapes && done.size() < scene.pageIds.size(); ++frame) {
    scene.frame();
    const auto& ids = scene.rasterised();
    // A frame stops after the raster that spends its allowance.
    EXPECT_LE(ids.size(), size_t(CoverAhead::kAheadPixelsPerFrame / (kShapeSide * kShapeSide)) + 1)
        << "frame " << frame << " went past its allowance";
    for (uint64_t id : ids) EXPECT_TRUE(scene.pageIds.count(id)) << "only the page is new";
    done.insert(ids.begin(), ids.end());
    framesRasterising += !ids.empty();
  }
  EXPECT_EQ(done, scene.pageIds);
  EXPECT_GE(framesRasterising, 2) << "the page's cost is spread";

  scene.curtain->setVisible(false);
  auto opened = scene.frame();
  EXPECT_TRUE(scene.rasterised().empty()) << "the first open frame is composed from cached rasters";
  EXPECT_EQ(testing::differingFraction(*opened, *scene.fresh(), 0), 0);
}

TEST(CoverAhead, CurtainOpeningBeforeThePageIsReadyDrawsAllOfIt) {
  CurtainScene scene(kLargePage);
  scene.frame();
  scene.stage->addChildAt(scene.page, 0);
  scene.frame();
  EXPECT_LT(scene.rasterised().size(), scene.pageIds.size()) << "some of the page waits under the curtain";

  scene.curtain->removeChildAt(1);  // half the curtain goes: what waited there is on show
  auto half = scene.frame();
  EXPECT_EQ(testing::differingFraction(*half, *scene.fresh(), 0), 0);
  scene.curtain->setVisible(false);
  auto opened = scene.frame();
  EXPECT_EQ(testing::differingFraction(*opened, *scene.fresh(), 0), 0);
}

TEST(CoverAhead, RastersOfAPageGoneBeforeItShowedAreDropped) {
  CurtainScene scene;
  scene.frame();
  size_t curtainOnly = scene.renderer.cache().size();
  scene.stage->addChildAt(scene.page, 0);
  scene.frame();
  EXPECT_GT(scene.renderer.cache().size(), curtainOnly);
  scene.stage->removeChild(scene.page);
  scene.page.reset();  // the page's objects die
  scene.frame();
  EXPECT_EQ(scene.renderer.cache().size(), curtainOnly);
}

// An opaque item of the previous frame hides new content only while it is still to come in this frame's
// list: content drawn on top of an opaque background never waits (it would show, and the frame would be
// built twice).
TEST(CoverAhead, OnlyCoversStillToComeAboveTheContentLetItWait) {
  DrawItem background = opaqueScreenItem();
  const DrawList lastFrame{background};
  const Rect inside{100, 100, 200, 200};
  const double spendsTheAllowance = CoverAhead::kAheadPixelsPerFrame;

  CoverAhead ahead;
  ahead.endFrame(lastFrame);
  ahead.beginFrame();
  EXPECT_FALSE(ahead.wait(inside, spendsTheAllowance, lastFrame)) << "the background is drawn already";
  EXPECT_FALSE(ahead.wait(inside, spendsTheAllowance, lastFrame));
  EXPECT_FALSE(ahead.waiting());

  ahead.beginFrame();
  const DrawList nothingYet;
  EXPECT_FALSE(ahead.wait(inside, spendsTheAllowance, nothingYet)) << "within the allowance";
  EXPECT_TRUE(ahead.wait(inside, 1, nothingYet)) << "the allowance is spent: it waits";
  EXPECT_FALSE(ahead.wait({-10, 100, 200, 200}, 1, nothingYet)) << "partly outside the cover";
  EXPECT_TRUE(ahead.confirm(lastFrame)) << "the background drawn after it hides it";
  EXPECT_FALSE(ahead.confirm(nothingYet)) << "nothing hides it after all";
}

// Items taken out of the list after the walk (rasters found blank once painted) move what waited with the
// items that stay: the cover drawn above it still hides it.
TEST(CoverAhead, WhatWaitedKeepsItsPlaceWhenItemsBeforeItLeaveTheList) {
  DrawItem coverItem = opaqueScreenItem();
  auto other = std::make_shared<Surface>();
  other->key = 9;
  other->width = other->height = 10;
  DrawItem small;
  small.surface = other;
  CoverAhead ahead;
  ahead.endFrame(DrawList{coverItem});
  ahead.beginFrame();
  const DrawList before{small, small};
  EXPECT_FALSE(ahead.wait({100, 100, 200, 200}, CoverAhead::kAheadPixelsPerFrame, before));
  EXPECT_TRUE(ahead.wait({100, 100, 200, 200}, 1, before));  // it would have come third
  ahead.itemsRemoved({0});                                   // the first item proved blank
  EXPECT_TRUE(ahead.confirm(DrawList{small, coverItem})) << "still beneath the cover";
}

// At a page swap the old page's opaque background was last frame's cover, but it left the tree with its page:
// the new page's content is drawn at once instead of waiting under a cover that never comes (the frame would
// then be built twice).
TEST(CoverAhead, ACoverWhoseObjectLeftTheTreeLetsNothingWait) {
  DrawItem background = opaqueScreenItem();
  CoverAhead ahead;
  ahead.endFrame(DrawList{background});
  const Rect inside{100, 100, 200, 200};
  const DrawList nothingYet;
  for (bool stays : {true, false}) {
    ahead.beginFrame();
    auto present = [&](uint64_t key) { return stays && key == 7; };
    EXPECT_FALSE(ahead.wait(inside, CoverAhead::kAheadPixelsPerFrame, nothingYet, present));
    EXPECT_EQ(ahead.wait(inside, 1, nothingYet, present), stays) << (stays ? "still to come" : "gone");
  }
}

TEST(RasterAhead, ContentThatAsksIsRasterisedOutsideTheScreenAPieceAFrameAndSlidesInReady) {
  auto stage = std::make_shared<Stage>(kSize, kSize);
  auto panels = std::make_shared<DisplayContainer>();
  panels->setRasterAhead(true);
  // Each a little more than the allowance, waiting beyond the left and the right edge.
  auto left = rectShape(-1200, 0, 1100, kSize, 0xff8a3d);
  auto right = rectShape(kSize + 100, 0, 1100, kSize, 0xffc53d);
  panels->addChild(left);
  panels->addChild(right);
  auto unasked = rectShape(-1200, 0, 1100, kSize, 0x3366ff);
  stage->addChild(unasked);
  stage->addChild(panels);
  Renderer renderer;
  auto frame = [&] {
    auto px = testing::renderScene(*stage, kSize, kSize, &renderer);
    return renderer.rasterisedLastFrame();
  };
  EXPECT_EQ(frame(), std::vector<uint64_t>{left->id()});
  EXPECT_EQ(frame(), std::vector<uint64_t>{right->id()});
  EXPECT_TRUE(frame().empty());

  panels->setX(600);  // the left panel slides in
  auto in = testing::renderScene(*stage, kSize, kSize, &renderer);
  EXPECT_TRUE(renderer.rasterisedLastFrame().empty()) << "it arrives with its raster made";
  EXPECT_EQ(testing::differingFraction(*in, *testing::renderScene(*stage, kSize, kSize), 0), 0);
}

// Panels taller and wider than the screen, beside it and above it: made ahead, each holds only the rows
// (or the columns) the screen can show, and sliding in along the other direction it is composed from that
// raster, pixel for pixel as a fresh render, at every step.
TEST(RasterAhead, ContentBesideTheScreenIsHeldOnlyWhereTheScreenShowsItAndSlidesInFromThatRaster) {
  constexpr double kTall = 3 * kSize;
  auto stage = std::make_shared<Stage>(kSize, kSize);
  auto beside = std::make_shared<DisplayContainer>();
  beside->setRasterAhead(true);
  beside->addChild(rectShape(kSize + 50, -kSize, 700, kTall, 0xff8a3d));  // right of the screen
  auto above = std::make_shared<DisplayContainer>();
  above->setRasterAhead(true);
  above->addChild(rectShape(-kSize, -800, kTall, 700, 0x3ec300));  // above it
  stage->addChild(beside);
  stage->addChild(above);
  Renderer renderer;
  auto frame = [&] { return testing::renderScene(*stage, kSize, kSize, &renderer); };
  for (int f = 0; f < 3; ++f) frame();
  ASSERT_EQ(renderer.cache().size(), 2u);
  const double heldWhole = 2 * (700.0 + 2) * (kTall + 2) * 4;
  EXPECT_LT(double(renderer.cache().bytes()), heldWhole / 2) << "neither is held whole";

  for (int step = 1; step <= 4; ++step) {
    beside->setX(-250.0 * step);
    above->setY(200.0 * step);
    auto shown = frame();
    EXPECT_TRUE(renderer.rasterisedLastFrame().empty()) << "step " << step << ": composed from the raster made ahead";
    EXPECT_EQ(testing::differingFraction(*shown, *testing::renderScene(*stage, kSize, kSize), 0), 0) << "step " << step;
  }
}

}  // namespace
}  // namespace rt
