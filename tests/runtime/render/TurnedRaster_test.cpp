// Turning and scaling content on the CPU path: composed from one cached raster while it moves, within a
// stated tolerance of drawing it exactly at each frame's transform; drawn exactly again once it holds,
// spread over frames when much comes to rest at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayContainer.h"
#include "runtime/display/Stage.h"
#include "runtime/render/AffineBlit.h"
#include "runtime/render/CairoCompositor.h"
#include "runtime/render/Rasterizer.h"
#include "runtime/render/Renderer.h"
#include "tests/runtime/render/RenderTestSupport.h"

namespace rt {
namespace {

constexpr int kFrame = 240;
// Turned rasters are resampled bilinearly from a raster up to 1/8 octave larger than the exact drawing, so
// antialiased edges move by a fraction of a pixel: at most this share of the frame's pixels may differ by
// more than kEdgeLevels in a channel, and none by more than kWorstLevels.
constexpr double kEdgeShare = 0.02;
constexpr int kEdgeLevels = 24;
constexpr int kWorstLevels = 160;

// A card-like drawing: a stroked rounded rectangle, a stroked circle, a thin line.
std::shared_ptr<Shape> card() {
  auto s = std::make_shared<Shape>();
  auto& g = s->graphics();
  g.lineStyle(6, 0x303030);
  g.beginFill(0x40a0e0);
  g.drawRoundRect(-70, -50, 140, 100, 24);
  g.endFill();
  g.lineStyle(4, 0xffffff);
  g.beginFill(0xffc000);
  g.drawCircle(10, 0, 30);
  g.endFill();
  g.lineStyle(2, 0x802020);
  g.moveTo(-60, 40);
  g.lineTo(60, -40);
  return s;
}

struct TurnCase {
  const char* name;
  double degrees, scale, alpha;
};

class TurnedFromCache : public ::testing::TestWithParam<TurnCase> {};

// The frame at the case's transform, drawn by a renderer that saw the card move there (so it composes the
// moving raster), against a fresh renderer's exact drawing of the same frame.
TEST_P(TurnedFromCache, StaysWithinTheToleranceOfTheExactDrawing) {
  const TurnCase& c = GetParam();
  Stage stage(kFrame, kFrame);
  auto s = card();
  s->setPosition(kFrame / 2.0, kFrame / 2.0);
  s->setAlpha(c.alpha);
  stage.addChild(s);
  Renderer moving;
  testing::renderScene(stage, kFrame, kFrame, &moving);
  s->setRotation(c.degrees - 3);
  s->setScale(c.scale * 0.98);
  testing::renderScene(stage, kFrame, kFrame, &moving);
  s->setRotation(c.degrees);
  s->setScale(c.scale);
  auto turned = testing::renderScene(stage, kFrame, kFrame, &moving);
  EXPECT_TRUE(moving.rasterisedLastFrame().empty()) << "composed from the moving raster";
  auto exact = testing::renderScene(stage, kFrame, kFrame);

  std::string diff = (testing::buildOutputDir() / (std::string("turned_") + c.name + "_diff.png")).string();
  EXPECT_LE(testing::differingFraction(*turned, *exact, kEdgeLevels, diff), kEdgeShare);
  EXPECT_EQ(testing::differingFraction(*turned, *exact, kWorstLevels), 0);
}

const TurnCase kTurns[] = {
    {"SlightTilt", 7, 1, 1},        {"Diagonal", 45, 1, 1},   {"UpsideDownish", 163, 1, 1},
    {"TurnedAndShrunk", 30, 0.7, 1}, {"TurnedAndGrown", -25, 1.6, 1}, {"TurnedAndFaded", 60, 1, 0.5},
};

INSTANTIATE_TEST_SUITE_P(Renderer, TurnedFromCache, ::testing::ValuesIn(kTurns),
                         [](const ::testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

// A video playing on a turned card changes its bitmap every frame: each frame's raster is drawn upright (the
// size of the bitmap, not of its turned bounds) and turned while composing, within the turned-raster
// tolerance of the exact drawing, and so is its first frame; once the bitmap holds, it is drawn exactly.
TEST(TurnedFromCache, ContentRedrawnEveryFrameWhileTurnedIsDrawnUpright) {
  constexpr int kSide = 120;
  auto data = std::make_shared<BitmapData>(kSide, kSide, false, 0xff2060a0);
  auto video = std::make_shared<Bitmap>(data, true);
  video->setPosition(kFrame / 2.0, kFrame / 4.0);
  video->setRotation(35);
  Stage stage(kFrame, kFrame);
  stage.addChild(video);
  Renderer renderer;
  int rasterSide = 0;  // of the bitmap's raster in the last frame
  auto frame = [&] {
    DrawList list = renderer.buildDrawList(stage, Matrix{}, Rect{0, 0, double(kFrame), double(kFrame)});
    rasterSide = list.empty() ? 0 : list.back().surface->width;
    auto picture = std::make_unique<testing::Pixmap>(kFrame, kFrame);
    cairo_t* cr = cairo_create(picture->s);
    renderer.compositor().compose(list, cr);
    cairo_destroy(cr);
    return picture;
  };
  frame();
  EXPECT_LT(rasterSide, kSide + 10) << "upright in its first frame too";
  for (int f = 0; f < 3; ++f) {
    SCOPED_TRACE(f);
    data->fillRect(Rect{10.0 + f * 20, 15, 40, 60}, 0xffe0c020 + f * 0x200000);
    auto picture = frame();
    EXPECT_EQ(renderer.rasterisedLastFrame().size(), 1u);
    auto exact = testing::renderScene(stage, kFrame, kFrame);
    EXPECT_LE(testing::differingFraction(*picture, *exact, kEdgeLevels), kEdgeShare);
    EXPECT_EQ(testing::differingFraction(*picture, *exact, kWorstLevels), 0);
    EXPECT_LT(rasterSide, kSide + 10) << "upright, not the turned bounds";
  }
  frame();  // the bitmap holds
  EXPECT_EQ(renderer.rasterisedLastFrame().size(), 1u);
  EXPECT_GT(rasterSide, kSide * 1.3) << "exact: the turned bounds";
}

// Content too large to hold whole keeps its visible part and a margin around it: sliding in (a page coming
// in) it is drawn again only every few frames, and each frame shows what a fresh drawing shows.
TEST(PartialRasters, SlidingContentIsDrawnAgainOnlyEveryFewFrames) {
  constexpr int kWidth = 400, kHeight = 300, kStep = 12, kFrames = 12;
  Stage stage(kWidth, kHeight);
  auto page = std::make_shared<DisplayContainer>();
  auto sky = testing::rectShape(0, 0, 1500, 3000, 0x60a0e0);  // 4.5 Mpx: too large to hold whole
  page->addChild(sky);
  auto sun = testing::rectShape(100, 40, 60, 60, 0xf0c020);
  page->addChild(sun);
  stage.addChild(page);
  Renderer renderer;
  size_t drawn = 0;
  for (int f = 0; f < kFrames; ++f) {
    SCOPED_TRACE(f);
    page->setPosition(-200, -1200 + f * kStep);
    auto picture = testing::renderScene(stage, kWidth, kHeight, &renderer);
    const auto& r = renderer.rasterisedLastFrame();
    drawn += std::count(r.begin(), r.end(), sky->id());
    auto exact = testing::renderScene(stage, kWidth, kHeight);
    EXPECT_EQ(testing::differingFraction(*picture, *exact, 0), 0);
  }
  EXPECT_LE(drawn, size_t(kFrames / 3));
}

// composeAffine against cairo's own bilinear drawing of the same raster through the same matrix.
// A raster with a translucent disc over an opaque bar, on transparency.
void paintSource(cairo_surface_t* s) {
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgba(cr, 0.9, 0.3, 0.1, 0.8);
  cairo_arc(cr, 45, 30, 26, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.1, 0.5, 0.9);
  cairo_rectangle(cr, 5, 5, 30, 12);
  cairo_fill(cr);
  cairo_destroy(cr);
}

// Cairo's own bilinear drawing of `source` through m with alpha, over what `into` holds.
void cairoDraws(cairo_surface_t* into, cairo_surface_t* source, const Matrix& m, double alpha) {
  cairo_t* c = cairo_create(into);
  cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
  cairo_transform(c, &cm);
  cairo_set_source_surface(c, source, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(c), CAIRO_FILTER_BILINEAR);
  cairo_paint_with_alpha(c, alpha);
  cairo_destroy(c);
}

TEST(ComposeAffine, MatchesCairosBilinearDrawing) {
  testing::Pixmap source(90, 60, 0);
  paintSource(source.s);
  // Quarter turns at whole-pixel places put samples right on the source's last row and column.
  struct Turn {
    double degrees, scale, x, y;
  };
  for (Turn t : {Turn{5, 1.3, 70.3, 40.6}, Turn{33, 1.3, 70.3, 40.6}, Turn{90, 1.3, 70.3, 40.6},
                 Turn{200, 1.3, 70.3, 40.6}, Turn{90, 1, 100, 20}, Turn{270, 1, 40, 110}, Turn{180, 1, 120, 90}}) {
    SCOPED_TRACE(t.degrees);
    double a = t.degrees * M_PI / 180, k = t.scale;
    Matrix m{k * std::cos(a), k * std::sin(a), -k * std::sin(a), k * std::cos(a), t.x, t.y};
    testing::Pixmap mine(160, 140, 0xff808080), theirs(160, 140, 0xff808080);
    ASSERT_TRUE(composeAffine(mine.s, source.s, m, 0.75, Rect{0, 0, 160, 140}));
    cairoDraws(theirs.s, source.s, m, 0.75);
    EXPECT_EQ(testing::differingFraction(mine, theirs, 6), 0);
  }
  testing::Pixmap target(10, 10);
  EXPECT_FALSE(composeAffine(target.s, source.s, Matrix::scaling(0, 1), 1, Rect{0, 0, 10, 10}));
}

// Upright but scaled items (a carousel card near the top of its ring, content growing in) are composed by
// composeAffine too: the compositor's picture stays within the same few levels of cairo's bilinear one,
// clipped where the item says.
TEST(ComposeAffine, ScaledItemsMatchCairosBilinearDrawing) {
  auto surface = newSurface(90, 60, 1);
  ASSERT_TRUE(surface);
  paintSource(surface->image);
  struct Scale {
    double sx, sy, alpha;
    bool clipped;
  };
  for (Scale k : {Scale{0.93, 0.93, 1, false}, Scale{1.3, 1.1, 0.6, false}, Scale{0.6, 0.8, 1, true},
                  Scale{2.2, 2.2, 1, true}}) {
    SCOPED_TRACE(k.sx);
    DrawItem item;
    item.surface = surface;
    item.matrix = Matrix::translation(13.4, 21.7) * Matrix::scaling(k.sx, k.sy);
    item.alpha = k.alpha;
    const Rect clip{20, 30, 90, 60};
    if (k.clipped) item.clip = clip;
    testing::Pixmap mine(220, 160, 0xff808080), theirs(220, 160, 0xff808080);
    CairoCompositor compositor;
    cairo_t* cr = cairo_create(mine.s);
    compositor.composeItem(item, cr);
    cairo_destroy(cr);
    if (k.clipped) {
      testing::Pixmap whole(220, 160, 0xff808080);
      cairoDraws(whole.s, surface->image, item.matrix, k.alpha);
      cairo_t* c = cairo_create(theirs.s);
      cairo_set_source_surface(c, whole.s, 0, 0);
      cairo_rectangle(c, clip.x, clip.y, clip.width, clip.height);
      cairo_fill(c);
      cairo_destroy(c);
    } else {
      cairoDraws(theirs.s, surface->image, item.matrix, k.alpha);
    }
    EXPECT_EQ(testing::differingFraction(mine, theirs, 6), 0);
  }
}

// Eight large objects (about 190 Kpx of raster each), more than one frame's allowance together.
struct ManyLargeObjects {
  static constexpr int kObjects = 8, kSide = 400, kWidth = 1600, kHeight = 1000;
  Stage stage{kWidth, kHeight};
  std::vector<std::shared_ptr<Shape>> shapes;
  Renderer renderer;
  // Rasters a frame may make: exact ones of a turned object span its turned bounds, moving ones its own.
  const size_t mostPerFrame = size_t(DrawListBuilder::kSettlePixelsPerFrame / (double(kSide + 40) * (kSide + 40))) + 1;
  const size_t mostMovingPerFrame = size_t(DrawListBuilder::kSettlePixelsPerFrame / (double(kSide) * kSide)) + 1;

  ManyLargeObjects() {
    for (int i = 0; i < kObjects; ++i) {
      auto s = testing::rectShape(-kSide / 2.0, -kSide / 2.0, kSide, kSide, 0x204080 + i * 0x100010);
      s->setPosition(200 + (i % 4) * 400, 250 + (i / 4) * 500);
      stage.addChild(s);
      shapes.push_back(s);
    }
  }
  void turn(double degrees) {
    for (auto& s : shapes) s->setRotation(degrees);
  }
  // Draws a frame; how many rasters it made.
  size_t frame() { return frameAndPicture().second; }
  std::pair<std::unique_ptr<testing::Pixmap>, size_t> frameAndPicture() {
    auto picture = testing::renderScene(stage, kWidth, kHeight, &renderer);
    return {std::move(picture), renderer.rasterisedLastFrame().size()};
  }
};

// Many large objects starting to turn in one frame get their moving rasters a few per frame, each other
// one composed meanwhile from the raster it was drawn from the frame before, turned by the change: the
// picture stays within the turned-raster tolerance of the exact drawing throughout.
TEST(SettlingRasters, ObjectsStartingToMoveTogetherSpreadTheirRasters) {
  ManyLargeObjects scene;
  EXPECT_EQ(scene.frame(), size_t(ManyLargeObjects::kObjects));
  size_t made = 0;
  int frames = 0;
  for (double degrees = 3; made < ManyLargeObjects::kObjects && frames < 10; degrees += 3, ++frames) {
    SCOPED_TRACE(degrees);
    scene.turn(degrees);
    auto [picture, n] = scene.frameAndPicture();
    EXPECT_LE(n, scene.mostMovingPerFrame);
    made += n;
    auto exact = testing::renderScene(scene.stage, ManyLargeObjects::kWidth, ManyLargeObjects::kHeight);
    EXPECT_LE(testing::differingFraction(*picture, *exact, kEdgeLevels), kEdgeShare);
    EXPECT_EQ(testing::differingFraction(*picture, *exact, kWorstLevels), 0);
  }
  EXPECT_EQ(made, size_t(ManyLargeObjects::kObjects));
  EXPECT_GT(frames, 1);
  scene.turn(40);
  EXPECT_EQ(scene.frame(), 0u);  // every one turns from its moving raster now
}

// An object that stops turning while nothing else in the scene changes is still drawn exactly on the next
// frame (the previous list, from its moving raster, is not reused), and only then does the list hold.
TEST(SettlingRasters, ObjectStoppingInAnUntouchedSceneIsDrawnExactlyNextFrame) {
  Stage stage(kFrame, kFrame);
  auto s = card();
  s->setPosition(kFrame / 2.0, kFrame / 2.0);
  stage.addChild(s);
  Renderer renderer;
  auto frame = [&] {
    auto picture = testing::renderScene(stage, kFrame, kFrame, &renderer);
    return std::make_pair(std::move(picture), renderer.rasterisedLastFrame());
  };
  frame();
  s->setRotation(20);
  frame();
  s->setRotation(33);
  frame();  // from the moving raster; nothing changes from here on
  auto [picture, rasterised] = frame();
  EXPECT_EQ(rasterised, std::vector<uint64_t>{s->id()}) << "the exact raster";
  auto exact = testing::renderScene(stage, kFrame, kFrame);
  EXPECT_EQ(testing::differingFraction(*picture, *exact, 0), 0);
  EXPECT_TRUE(frame().second.empty());
}

// Many large objects coming to rest in one frame are drawn exactly again a few per frame, the moving
// rasters standing in meanwhile, until every one is exact.
TEST(SettlingRasters, SpreadOverFramesWithinTheAllowance) {
  ManyLargeObjects scene;
  auto frame = [&] { return scene.frame(); };
  const size_t mostPerFrame = scene.mostPerFrame;
  constexpr int kObjects = ManyLargeObjects::kObjects;
  frame();
  for (double degrees : {4.0, 8.0}) {
    scene.turn(degrees);
    frame();
  }
  scene.stage.setX(0);  // every angle holds from here on
  size_t settled = 0;
  int frames = 0;
  while (settled < kObjects && frames < kObjects + 2) {
    size_t n = frame();
    EXPECT_LE(n, mostPerFrame);
    settled += n;
    ++frames;
  }
  EXPECT_EQ(settled, size_t(kObjects));
  EXPECT_GT(frames, 1);
  EXPECT_EQ(frame(), 0u);
}

}  // namespace
}  // namespace rt
