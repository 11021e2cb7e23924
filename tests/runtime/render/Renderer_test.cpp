// What the renderer draws for each effect (probed pixels), and what it rasterises again between frames.
#include <gtest/gtest.h>

#include <functional>

#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"
#include "tests/runtime/render/RenderTestSupport.h"

namespace rt {
namespace {

using testing::rectShape;

// Side of the square stage in pixels. The scenes and probes below are laid out for it, so their
// coordinates have to change along with it.
constexpr int kSize = 100;
// Slack per channel, enough for rounding: half-covered black over white may come out as 127 or 128
// where a probe says 0x80.
constexpr int kProbeTolerance = 6;
constexpr uint32_t kWhite = 0xffffffff, kRed = 0xffff0000, kBlue = 0xff0000ff, kGreen = 0xff00ff00;

// Compared with the unpremultiplied pixel of a frame that starts opaque white, so kWhite here
// means that nothing was drawn at that place.
struct Probe {
  int x, y;
  uint32_t argb;
};
// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores. The build function gets an empty stage.
struct EffectCase {
  const char* name;
  std::function<void(DisplayContainer&)> build;
  std::vector<Probe> probes;
};

std::shared_ptr<Shape> circleShape(double cx, double cy, double r, uint32_t rgb) {
  auto s = std::make_shared<Shape>();
  s->graphics().beginFill(rgb);
  s->graphics().drawCircle(cx, cy, r);
  s->graphics().endFill();
  return s;
}

const std::vector<EffectCase> kEffectCases = {
    {"HiddenChildIsNotDrawn",
     [](DisplayContainer& s) {
       auto r = rectShape(0, 0, 100, 100, 0xff0000);
       r->setVisible(false);
       s.addChild(r);
     },
     {{50, 50, kWhite}}},
    {"MaskShowsContentOnlyInsideItAndIsNotDrawnItself",
     [](DisplayContainer& s) {
       auto content = rectShape(0, 0, 100, 100, 0x0000ff);
       auto mask = circleShape(50, 50, 20, 0xff0000);
       // The mask is a child of the stage like any other, beneath its content. At (50,25) the
       // distance to its centre is 25, outside the radius of 20, so white there rules out both
       // mask and content.
       s.addChild(mask);
       s.addChild(content);
       content->setMask(mask);
     },
     {{50, 50, kBlue}, {10, 10, kWhite}, {50, 25, kWhite}}},
    {"MaskUnderAScaledParentCoversItsOwnScaledArea",
     [](DisplayContainer& s) {
       auto parent = std::make_shared<DisplayContainer>();
       // Content and mask both shrink from 200 to 100 pixels. Were the parent's scale applied to
       // the mask twice, it would end at 50 and (90,90) would be white.
       parent->setScale(0.5);
       auto content = rectShape(0, 0, 200, 200, 0x0000ff);
       auto mask = rectShape(0, 0, 200, 200, 0xff0000);
       parent->addChild(content);
       parent->addChild(mask);
       content->setMask(mask);
       s.addChild(parent);
     },
     {{10, 10, kBlue}, {90, 90, kBlue}}},
    {"EraseInsideLayerShowsWhatIsBeneathTheGroup",
     [](DisplayContainer& s) {
       s.addChild(rectShape(0, 0, 100, 100, 0xff0000));
       auto layer = std::make_shared<DisplayContainer>();
       layer->setBlendMode(BlendMode::Layer);
       layer->addChild(rectShape(0, 0, 100, 100, 0x0000ff));
       auto hole = circleShape(50, 50, 20, 0x00ff00);
       // Erasing takes away the layer's own blue only, so the red under the group shows at the
       // centre. The hole's green never appears.
       hole->setBlendMode(BlendMode::Erase);
       layer->addChild(hole);
       s.addChild(layer);
     },
     {{50, 50, kRed}, {10, 10, kBlue}}},
    {"ContainerAlphaFadesEachChildSoOverlapsShow",
     [](DisplayContainer& s) {
       auto c = std::make_shared<DisplayContainer>();
       c->addChild(rectShape(0, 0, 60, 100, 0x000000));
       c->addChild(rectShape(40, 0, 60, 100, 0x000000));
       // Each child is blended at half strength by itself: one takes white from 255 to about 128,
       // and where both lie (x 40 to 60) the second takes that to about 64, or 0x40.
       c->setAlpha(0.5);
       s.addChild(c);
     },
     {{20, 50, 0xff808080}, {50, 50, 0xff404040}}},
    {"LayerAlphaFadesTheGroupAsOne",
     [](DisplayContainer& s) {
       auto c = std::make_shared<DisplayContainer>();
       c->addChild(rectShape(0, 0, 60, 100, 0x000000));
       c->addChild(rectShape(40, 0, 60, 100, 0x000000));
       c->setAlpha(0.5);
       // The children are first composed opaque and the result is faded once, so the overlap is as
       // grey as the rest, 0x80 and not 0x40.
       c->setBlendMode(BlendMode::Layer);
       s.addChild(c);
     },
     {{20, 50, 0xff808080}, {50, 50, 0xff808080}}},
    {"ScrollRectShowsItsAreaAtTheOrigin",
     [](DisplayContainer& s) {
       auto c = std::make_shared<DisplayContainer>();
       c->addChild(rectShape(0, 0, 200, 200, 0x0000ff));
       c->addChild(rectShape(50, 50, 10, 10, 0xff0000));
       // Content point (50,50) lands on the container's position (10,10), which puts the small red
       // square at 10 to 20 on the stage and ends the visible window at 50.
       c->setScrollRect(Rect{50, 50, 40, 40});
       c->setPosition(10, 10);
       s.addChild(c);
     },
     {{12, 12, kRed}, {30, 30, kBlue}, {5, 5, kWhite}, {60, 60, kWhite}}},
    {"RotatedScrollRectStillClips",
     [](DisplayContainer& s) {
       auto c = std::make_shared<DisplayContainer>();
       c->addChild(rectShape(-100, -100, 300, 300, 0x0000ff));
       c->setScrollRect(Rect{0, 0, 40, 20});
       // A quarter turn sends local (x,y) to stage (50-y, 10+x), so the 40x20 window covers x 30
       // to 50 and y 10 to 50. The content reaches well beyond the two white probes, which only
       // the clip can keep white.
       c->setRotation(90);
       c->setPosition(50, 10);
       s.addChild(c);
     },
     {{40, 30, kBlue}, {60, 30, kWhite}, {40, 60, kWhite}}},
    {"ColourMultipliersScaleChannels",
     [](DisplayContainer& s) {
       auto r = rectShape(0, 0, 100, 100, 0xffffff);
       ColorTransform ct;
       ct.redMultiplier = 0;
       ct.blueMultiplier = 0.5;
       r->setColorTransform(ct);
       s.addChild(r);
     },
     {{50, 50, 0xff00ff80}}},
    {"ColourOffsetsTintAndMultipliersOfParentsStillApply",
     [](DisplayContainer& s) {
       auto parent = std::make_shared<DisplayContainer>();
       ColorTransform half;
       half.greenMultiplier = 0.5;
       parent->setColorTransform(half);
       auto r = rectShape(0, 0, 100, 100, 0x000000);
       // The child's full tint turns black into 0x00ff00, and the parent then halves it to 0x80.
       // With the parent applied first, the tint's offset would leave green at 255.
       r->setColorTransform(ColorTransform::tint(0x00ff00, 1));
       parent->addChild(r);
       s.addChild(parent);
     },
     {{50, 50, 0xff008000}}},
    {"RotationAndScaleOfAChildPlaceItsContent",
     [](DisplayContainer& s) {
       auto c = std::make_shared<DisplayContainer>();
       c->addChild(rectShape(0, 0, 40, 10, 0x00ff00));
       c->setRotation(90);
       c->setScale(2);
       // Local (x,y) lands on (60-2y, 10+2x), so the 40x10 bar covers x 40 to 60 and y 10 to 90.
       // The probe at y 85 fails if the scale is lost, the white ones if the turn is.
       c->setPosition(60, 10);
       s.addChild(c);
     },
     {{50, 40, kGreen}, {50, 85, kGreen}, {30, 40, kWhite}, {70, 40, kWhite}}},
    {"CachedBitmapGroupKeepsChildTransforms",
     [](DisplayContainer& s) {
       auto c = std::make_shared<DisplayContainer>();
       auto inner = rectShape(0, 0, 10, 10, 0xff0000);
       inner->setScale(3);
       inner->setPosition(20, 20);
       c->addChild(inner);
       c->setCacheAsBitmap(true);
       // The inner square covers 20 to 50 in the group, hence x 30 to 60 and y 20 to 50 on the
       // stage. Without its own scale it would end at x 40 and miss the red probe.
       c->setPosition(10, 0);
       s.addChild(c);
     },
     {{45, 35, kRed}, {25, 35, kWhite}, {45, 55, kWhite}}},
    {"BlurSpreadsAnEdge",
     [](DisplayContainer& s) {
       auto r = rectShape(50, 0, 50, 100, 0x000000);
       // The probes keep clear of the soft zones: x 20 is 30 pixels outside the edge at 50, and x
       // 90 is 10 pixels inside the one at 100. The softness itself is measured in
       // BlurredEdgeIsPartlyCovered.
       r->setFilters({Filter::blur(16, 16)});
       s.addChild(r);
     },
     {{20, 50, kWhite}, {90, 50, 0xff000000}}},
};

class Effects : public ::testing::TestWithParam<EffectCase> {};

TEST_P(Effects, DrawExpectedPixels) {
  Stage stage(kSize, kSize);
  GetParam().build(stage);
  // No renderer is passed, so each case is drawn by a new one and no raster of an earlier case can
  // affect it.
  auto px = testing::renderScene(stage, kSize, kSize);
  for (auto& p : GetParam().probes)
    EXPECT_LE(testing::channelDistance(px->at(p.x, p.y), p.argb), kProbeTolerance)
        << "at " << p.x << "," << p.y << std::hex << ": got 0x" << px->at(p.x, p.y) << " expected 0x" << p.argb;
}

TEST(Effects, BlurredEdgeIsPartlyCovered) {
  Stage stage(kSize, kSize);
  auto r = rectShape(50, 0, 50, 100, 0x000000);
  r->setFilters({Filter::blur(16, 16)});
  stage.addChild(r);
  auto px = testing::renderScene(stage, kSize, kSize);
  // Black over white is grey, so the blue byte stands for all three colours: 0 is full cover and
  // 0xff none. The wide bounds accept different blur shapes but not a hard edge.
  uint32_t edge = px->at(50, 50) & 0xff;
  EXPECT_GT(edge, 0x30u);
  EXPECT_LT(edge, 0xd0u);
}

INSTANTIATE_TEST_SUITE_P(Renderer, Effects, ::testing::ValuesIn(kEffectCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A scene of three shapes, one inside a blurred group, for counting rasterisations.
struct CountingScene {
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(kSize, kSize);
  std::shared_ptr<Shape> a = rectShape(0, 0, 20, 20, 0xff0000);
  std::shared_ptr<Shape> b = rectShape(30, 0, 20, 20, 0x00ff00);
  std::shared_ptr<DisplayContainer> group = std::make_shared<DisplayContainer>();
  std::shared_ptr<Shape> inGroup = rectShape(0, 50, 20, 20, 0x0000ff);
  // Kept from frame to frame, since its cache is what these tests observe. A renderer made anew
  // for each frame would rasterise everything every time.
  Renderer renderer;
  CountingScene() {
    stage->addChild(a);
    stage->addChild(b);
    group->addChild(inGroup);
    // The filter gives the group a raster of its own besides its child's, which makes four for the
    // scene.
    group->setFilters({Filter::blur(4, 4)});
    stage->addChild(group);
  }
  // Draws one frame and returns the ids of the objects rasterised in it. Tests that ignore the
  // first result call this just to fill the cache.
  std::vector<uint64_t> frame() {
    testing::renderScene(*stage, kSize, kSize, &renderer);
    return renderer.rasterisedLastFrame();
  }
};

TEST(SurfaceCaching, SecondRenderOfAnUnchangedSceneRasterisesNothing) {
  CountingScene s;
  EXPECT_EQ(s.frame().size(), 4u);  // three shapes and the group
  EXPECT_TRUE(s.frame().empty());
  s.stage->setX(0);  // the scene counts as touched, yet nothing looks different
  EXPECT_TRUE(s.frame().empty());
}

TEST(SurfaceCaching, MovingByWholeTranslationsRasterisesNothing) {
  CountingScene s;
  s.frame();
  // Even a fractional position reuses the raster. The group moves as a whole, so neither its own
  // raster nor its child's is made again.
  s.a->setX(17.5);
  s.group->setY(12);
  EXPECT_TRUE(s.frame().empty());
}

TEST(SurfaceCaching, ContentChangeRasterisesOnlyThatObject) {
  CountingScene s;
  s.frame();
  s.b->graphics().drawRect(30, 30, 5, 5);
  EXPECT_EQ(s.frame(), std::vector<uint64_t>{s.b->id()});
}

TEST(SurfaceCaching, ChangeInsideAGroupRedrawsTheGroupAndThatChildOnly) {
  CountingScene s;
  s.frame();
  s.inGroup->graphics().drawRect(0, 0, 5, 5);
  auto redrawn = s.frame();
  // Both lists are sorted because the order in which a group and its child are rasterised is not
  // part of what is tested.
  std::sort(redrawn.begin(), redrawn.end());
  std::vector<uint64_t> expected{s.group->id(), s.inGroup->id()};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(redrawn, expected);
}

TEST(SurfaceCaching, TurningObjectIsComposedFromOneRasterAndDrawnCrispOnceTheAngleHolds) {
  CountingScene s;
  s.frame();
  s.a->setRotation(10);
  EXPECT_EQ(s.frame(), std::vector<uint64_t>{s.a->id()});  // the moving raster, at its rounded scale
  s.a->setRotation(20);
  EXPECT_TRUE(s.frame().empty());  // turned while composing
  s.a->setRotation(35);
  s.a->setScale(0.98);  // inside the same scale step
  EXPECT_TRUE(s.frame().empty());
  // Only the position changes, so this is the first frame whose angle (35) and scale (0.98) equal
  // those of the frame before. That is what calls for the crisp raster, which the next move then
  // reuses.
  s.a->setX(3);  // the angle and scale hold
  EXPECT_EQ(s.frame(), std::vector<uint64_t>{s.a->id()});
  s.a->setX(4);
  EXPECT_TRUE(s.frame().empty());
}

TEST(SurfaceCaching, ScaleAnimationReusesARoundedRasterUntilTheScaleHolds) {
  CountingScene s;
  s.frame();
  s.a->setScale(1.01);
  EXPECT_EQ(s.frame(), std::vector<uint64_t>{s.a->id()});  // scaling: drawn once at the rounded-up step
  s.a->setScale(1.02);
  EXPECT_TRUE(s.frame().empty());  // inside the same step: composed scaled
  s.a->setScale(1.03);
  EXPECT_TRUE(s.frame().empty());
  // Leaves every value as it was but touches the scene, giving a frame in which the scale is still
  // 1.03.
  s.stage->setX(0);
  EXPECT_EQ(s.frame(), std::vector<uint64_t>{s.a->id()});  // the scale held: drawn crisp again
}

TEST(SurfaceCaching, RastersOfDestroyedObjectsAreDropped) {
  CountingScene s;
  s.frame();
  size_t before = s.renderer.cache().size();
  s.stage->removeChild(s.a);
  // The scene holds a reference besides the stage's, so removing the child alone would leave the
  // object alive. The next frame is drawn before the cache is counted.
  s.a.reset();
  s.frame();
  EXPECT_EQ(s.renderer.cache().size(), before - 1);
}

TEST(SurfaceCaching, ObjectsOutsideTheViewportAreNotRasterised) {
  CountingScene s;
  s.b->setX(5000);
  auto drawn = s.frame();
  // The other shapes are rasterised in this first frame, so the check counts this one id and does
  // not expect an empty list.
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), s.b->id()), 0);
}

// Art too large to hold whole in a page clipped by its scroll rectangle (a page sliding in from below):
// its raster holds what the clip can show, so it is drawn once for the whole slide and shows as drawn fresh.
TEST(SurfaceCaching, ClippedPageTooLargeToHoldSlidesInOnOneRaster) {
  CountingScene s;
  auto page = std::make_shared<DisplayContainer>();
  auto art = std::make_shared<Shape>();
  art->graphics().beginFill(0xff0000);
  art->graphics().drawRect(-1500, -1500, 3000, 3000);  // 9 Mpx: more than a raster holds whole
  art->graphics().endFill();
  art->graphics().beginFill(0x0000ff);
  art->graphics().drawRect(10, 50, 10, 10);
  art->graphics().endFill();
  page->addChild(art);
  page->setScrollRect(Rect{0, 0, kSize, kSize});
  // The page starts with only its top 30 rows in view. The raster made in this first frame must
  // already hold the rows that come into view later, or the loop below would find the art drawn
  // again.
  page->setY(70);
  s.stage->addChild(page);
  s.frame();
  for (double y : {40.0, 20.0, 0.0}) {
    page->setY(y);
    auto drawn = s.frame();
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), art->id()), 0) << "at y " << y;
    auto cached = testing::renderScene(*s.stage, kSize, kSize, &s.renderer);
    auto fresh = testing::renderScene(*s.stage, kSize, kSize);
    // Probed are the middle of the blue square (page row 55), the frame's last row, the row just
    // under the page's top edge, and a fixed point that is above the page at y 40 and its first
    // row at y 20. Equality is exact, with no tolerance.
    for (auto [x, py] : {std::pair{15, int(y) + 55}, std::pair{50, 99}, std::pair{50, int(y) + 1}, std::pair{50, 20}})
      EXPECT_EQ(cached->at(x, py), fresh->at(x, py)) << "at " << x << "," << py << " with the page at y " << y;
  }
}

// A stage-sized hit area (a fill of alpha 0) still takes touches but costs no raster; once it shows a
// stroke it is drawn.
TEST(SurfaceCaching, TransparentHitAreasAreNotRasterised) {
  CountingScene s;
  auto hit = std::make_shared<Shape>();
  hit->graphics().beginFill(0xffffff, 0);
  hit->graphics().drawRect(0, 0, kSize, kSize);
  hit->graphics().endFill();
  s.stage->addChild(hit);
  auto drawn = s.frame();
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), hit->id()), 0);
  EXPECT_EQ(s.renderer.cache().size(), 4u);  // the scene's own rasters only
  EXPECT_TRUE(hit->hitTestPoint(kSize / 2.0, kSize / 2.0, true));
  hit->graphics().lineStyle(2, 0x000000, 1);
  // The fill has ended, so this adds just an outline, and that is enough to make the whole shape
  // need a raster.
  hit->graphics().drawRect(10, 10, 20, 20);
  drawn = s.frame();
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), hit->id()), 1);
}

TEST(DrawLists, UnbakedListsCarryTheTransformForAGpuCompositor) {
  Stage stage(kSize, kSize);
  auto r = rectShape(0, 0, 10, 10, 0xff0000);
  r->setRotation(45);
  r->setScale(2);
  stage.addChild(r);
  Renderer gpu(Renderer::Options{false});
  DrawList list = gpu.buildDrawList(stage, {}, Rect{0, 0, kSize, kSize});
  ASSERT_EQ(list.size(), 1u);
  // At 45 degrees and scale 2 this term is about 1.41, or 0.71 if the raster already holds the
  // scale, so 0.5 accepts either and still rejects an unturned matrix.
  EXPECT_GT(std::abs(list[0].matrix.b), 0.5);  // rotation left to the compositor
  Renderer cpu;
  DrawList baked = cpu.buildDrawList(stage, {}, Rect{0, 0, kSize, kSize});
  ASSERT_EQ(baked.size(), 1u);
  // Here the turn is already in the raster's pixels, so the matrix must not turn it a second time.
  EXPECT_EQ(baked[0].matrix.b, 0);
}

}  // namespace
}  // namespace rt
