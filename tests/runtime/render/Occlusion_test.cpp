// What the CPU path leaves out of a frame without changing its picture: content under an opaque page,
// transparent hit areas; and how much raster memory the cache holds on to.
#include <gtest/gtest.h>

#include "runtime/display/Stage.h"
#include "runtime/render/Rasterizer.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/SurfaceCache.h"
#include "tests/runtime/render/RenderTestSupport.h"

namespace rt {
namespace {

using testing::rectShape;
constexpr int kW = 640, kH = 360;

struct Case {
  const char* name;
  double coverX, coverWidth, coverAlpha;  // the page laid over the content below
  size_t items;                           // in the frame's list
};

class Covering : public ::testing::TestWithParam<Case> {};

TEST_P(Covering, LeavesOutOnlyWhatIsHiddenAndKeepsThePicture) {
  const Case& c = GetParam();
  Stage stage(kW, kH);
  stage.addChild(rectShape(0, 0, kW, kH, 0x3366cc));         // the page below, full frame
  stage.addChild(rectShape(100, 100, 200, 120, 0xff0000));   // a card on it
  stage.addChild(rectShape(c.coverX, 0, c.coverWidth, kH, 0xffe0a0, c.coverAlpha));  // the page above
  auto hit = rectShape(0, 0, kW, kH, 0, 0);  // a transparent hit area over everything
  stage.addChild(hit);
  Renderer renderer;
  EXPECT_EQ(renderer.buildDrawList(stage, {}, Rect{0, 0, kW, kH}).size(), c.items);

  // The same picture as drawing every item, which a cache-less walk of each object alone gives.
  testing::Pixmap all(kW, kH);
  for (size_t i = 0; i < stage.numChildren(); ++i) {
    Stage one(kW, kH);
    auto child = stage.getChildAt(i);
    Renderer r;
    stage.removeChild(child);
    one.addChild(child);
    r.render(one, all.s, {});
    one.removeChild(child);
    stage.addChildAt(child, i);
  }
  auto culled = testing::renderScene(stage, kW, kH, &renderer);
  EXPECT_EQ(testing::differingFraction(*culled, all, 1), 0);
}

const Case kCases[] = {
    {"OpaquePageHidesEverythingBelow", 0, kW, 1, 1},
    {"TranslucentPageHidesNothing", 0, kW, 0.5, 3},
    {"PageShortOfTheEdgeHidesOnlyTheCard", 20, kW - 20, 1, 2},
    {"CardPeekingOutStays", 250, kW - 250, 1, 3},
};

INSTANTIATE_TEST_SUITE_P(Renderer, Covering, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(Coverage, MeasuresBlankAndOpaqueParts) {
  auto blank = newSurface(300, 300, 1);
  measureCoverage(*blank);
  EXPECT_TRUE(blank->blank);
  auto ring = newSurface(300, 300, 2);
  cairo_t* cr = cairo_create(ring->image);
  cairo_set_source_rgb(cr, 1, 0, 0);
  cairo_rectangle(cr, 50, 40, 200, 220);
  cairo_fill(cr);
  cairo_destroy(cr);
  measureCoverage(*ring);
  EXPECT_FALSE(ring->blank);
  EXPECT_EQ(ring->opaque, (Rect{50, 40, 200, 220}));
  auto small = newSurface(20, 20, 3);  // too small to be worth measuring
  measureCoverage(*small);
  EXPECT_FALSE(small->blank);
  EXPECT_TRUE(small->opaque.empty());
}

// A drawing painted in bands of rows, each band measuring its own rows, is found as blank and as opaque as
// the same drawing painted whole.
TEST(Coverage, BandsMeasureWhatAWholePaintingDoes) {
  struct Fill {
    double x, y, w, h, alpha;
  };
  struct Drawing {
    const char* name;
    std::vector<Fill> fills;
    Rect opaque;  // what both must find
    bool blank = false;
  };
  const Drawing drawings[] = {
      {"OpaqueBlock", {{50, 40, 200, 220, 1}}, {50, 40, 200, 220}},
      {"TranslucentRowsAboveTheCentre", {{0, 0, 300, 60, 1}, {0, 60, 300, 30, 0.5}, {0, 90, 300, 210, 1}},
       {0, 90, 300, 210}},
      {"NarrowerRowsBelowTheCentre", {{0, 0, 300, 200, 1}, {100, 200, 50, 100, 1}}, {0, 0, 300, 200}},
      {"OnlyTheTopBandHoldsAnything", {{10, 10, 40, 40, 1}}, {}},
      {"EveryPixelTransparent", {{0, 0, 300, 300, 0.001}}, {}, true},  // too faint for a level of alpha
  };
  for (const Drawing& d : drawings) {
    Shape shape;
    for (const Fill& f : d.fills) {
      shape.graphics().beginFill(0x336699, f.alpha);
      shape.graphics().drawRect(f.x, f.y, f.w, f.h);
      shape.graphics().endFill();
    }
    const Rect pixels{0, 0, 300, 300};
    auto whole = prepareContent(shape, pixels, 1);
    auto banded = prepareContent(shape, pixels, 2);
    ASSERT_TRUE(whole && banded) << d.name;
    paintContent(*whole, shape, Matrix{}, pixels);
    RowCoverage rows{std::vector<uint8_t>(300), std::vector<int>(300), std::vector<int>(300)};
    for (int top : {0, 100, 200}) paintContentRows(*banded, shape, Matrix{}, pixels, top, top + 100, rows);
    finishBands(*banded, rows);
    EXPECT_EQ(banded->blank, whole->blank) << d.name;
    EXPECT_EQ(banded->opaque, whole->opaque) << d.name;
    EXPECT_EQ(whole->opaque, d.opaque) << d.name;
    EXPECT_EQ(whole->blank, d.blank) << d.name;
  }
}

TEST(SurfaceCacheMemory, StaysUnderItsCapAndKeepsOneCopyOfLargeRastersRedrawnEachFrame) {
  SurfaceCache cache;
  constexpr int kSide = 1024;  // 4 MB each
  for (uint64_t owner = 1; owner <= 60; ++owner) {
    cache.put({owner, 1, 1}, {newSurface(kSide, kSide, owner), {}});
    cache.endFrame();
  }
  EXPECT_LE(cache.bytes(), SurfaceCache::kMaxBytes);
  EXPECT_GT(cache.bytes(), SurfaceCache::kMaxBytes / 2);
  SurfaceCache turning;
  for (uint64_t frame = 1; frame <= 10; ++frame) {
    turning.put({7, 1, frame}, {newSurface(kSide, kSide, 7), {}});
    turning.endFrame();
  }
  EXPECT_EQ(turning.size(), 1u);
}

}  // namespace
}  // namespace rt
