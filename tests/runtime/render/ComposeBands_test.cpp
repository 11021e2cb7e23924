// Composing a frame in bands of rows on several threads: the same pixels as one thread composing it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Stage.h"
#include "runtime/render/FramePool.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/RowBands.h"
#include "tests/runtime/render/RenderTestSupport.h"

namespace rt {
namespace {

using testing::Pixmap;
using testing::rectShape;
constexpr int kW = 640, kH = 480;
constexpr int kManyThreads = 4;

// Pixels whose premultiplied values differ at all.
long differingPixels(const Pixmap& a, const Pixmap& b) {
  cairo_surface_flush(a.s), cairo_surface_flush(b.s);
  long differing = 0;
  for (int y = 0; y < kH; ++y) {
    auto ra = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(a.s) + y * cairo_image_surface_get_stride(a.s));
    auto rb = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(b.s) + y * cairo_image_surface_get_stride(b.s));
    for (int x = 0; x < kW; ++x) differing += ra[x] != rb[x];
  }
  return differing;
}

// A bitmap of coloured stripes with a transparent corner, so filtering and blending show in every pixel.
std::shared_ptr<Bitmap> stripes(int w, int h, uint32_t base) {
  auto data = std::make_shared<BitmapData>(w, h, true, 0xff000000 | base);
  for (int x = 0; x < w; x += 6) data->fillRect(Rect{double(x), 0, 3, double(h)}, 0xc0000000 | ((base * 7 + x * 0x10305) & 0xffffff));
  data->fillRect(Rect{0, 0, w / 4.0, h / 4.0}, 0);
  return std::make_shared<Bitmap>(data, true);
}

// A frame full of what the compositor draws in different ways, much of it across the rows where bands meet
// (every 60 or 120 rows at this size): an opaque page, a large turned card, cards scaled up and shrunk
// below half, a tinted translucent card, turned content inside a scroll rectangle, a faded turned card.
struct Scene {
  Stage stage{kW, kH};
  std::shared_ptr<Bitmap> page = stripes(kW, kH - 30, 0x3366cc);
  std::shared_ptr<Bitmap> big = stripes(300, 220, 0xe0a040);
  std::shared_ptr<Bitmap> grown = stripes(90, 70, 0x40c060);
  std::shared_ptr<Bitmap> shrunk = stripes(260, 200, 0xc04080);
  std::shared_ptr<Bitmap> tinted = stripes(200, 150, 0xffffff);
  std::shared_ptr<DisplayContainer> window = std::make_shared<DisplayContainer>();
  std::shared_ptr<Bitmap> inside = stripes(160, 160, 0x80e0e0);
  std::shared_ptr<Shape> faded = rectShape(-80, -30, 160, 60, 0x884400, 0.8);

  Scene() {
    stage.addChild(page);
    big->setPosition(200, 40);
    big->setRotation(28);
    grown->setPosition(430, 100);
    grown->setScaleX(1.7), grown->setScaleY(1.35);
    shrunk->setPosition(40, 200);
    shrunk->setScale(0.4);
    tinted->setPosition(380, 210);
    tinted->setAlpha(0.6);
    ColorTransform ct;
    ct.redMultiplier = 0.5, ct.blueMultiplier = 0.25;
    tinted->setColorTransform(ct);
    window->setPosition(90, 300);
    window->setScrollRect(Rect{0, 0, 150, 110});
    window->addChild(inside);
    inside->setPosition(70, -20);
    inside->setRotation(40);
    faded->setPosition(520, 400);
    faded->setRotation(-20);
    faded->setAlpha(0.5);
    for (auto& o : std::initializer_list<std::shared_ptr<DisplayObject>>{big, grown, shrunk, tinted, window, faded})
      stage.addChild(o);
  }
};

struct Step {
  const char* name;
  std::function<void(Scene&)> change;
  bool shared;  // does the damage hold more than one band?
};

const Step kSteps[] = {
    {"first frame", [](Scene&) {}, true},
    {"the large card turns", [](Scene& s) { s.big->setRotation(35); }, true},
    {"it turns on and moves by a fraction of a pixel", [](Scene& s) { s.big->setRotation(47), s.big->setX(203.4); }, true},
    {"it comes to rest (drawn exactly) as the tinted card fades", [](Scene& s) { s.tinted->setAlpha(0.35); }, true},
    {"the turned content scrolls", [](Scene& s) { s.inside->setPosition(40, -35); }, false},
    {"the shrunk card grows and moves", [](Scene& s) { s.shrunk->setScale(0.45), s.shrunk->setY(170.5); }, false},
    {"the large card and the faded one turn", [](Scene& s) { s.big->setRotation(60), s.faded->setRotation(-5); }, true},
    {"a translucent veil covers everything", [](Scene& s) { s.stage.addChild(rectShape(0, 0, kW, kH, 0, 0.3)); }, true},
};

// Twin renderers see the same frames: one composes on one thread, the other in bands on several however
// little the damage costs; each draws only its damage into a frame it keeps, as the window's frames are
// drawn. Each frame is also rendered whole over a translucent picture, on one thread and on several.
TEST(ComposeBands, SeveralThreadsComposeTheSamePixelsAsOne) {
  FramePool& pool = FramePool::instance();
  int threadsBefore = pool.threads();
  Scene scene;
  Renderer one, many;
  many.setMinSharedWork(0);
  Pixmap oneFrame(kW, kH, 0xff20a020), manyFrame(kW, kH, 0xff20a020);
  for (const Step& step : kSteps) {
    SCOPED_TRACE(step.name);
    step.change(scene);
    pool.setThreads(1);
    one.renderFrame(scene.stage, oneFrame.s, {});
    EXPECT_EQ(one.bandsLastFrame(), 1);
    pool.setThreads(kManyThreads);
    many.renderFrame(scene.stage, manyFrame.s, {});
    EXPECT_EQ(many.bandsLastFrame() > 1, step.shared);
    EXPECT_EQ(differingPixels(oneFrame, manyFrame), 0);
    // A whole picture composed over what the target holds (a screenshot, BitmapData::draw).
    Pixmap onePicture(kW, kH, 0x80402010), manyPicture(kW, kH, 0x80402010);
    pool.setThreads(1);
    Renderer().render(scene.stage, onePicture.s, {});
    pool.setThreads(kManyThreads);
    Renderer sharing;
    sharing.setMinSharedWork(0);
    sharing.render(scene.stage, manyPicture.s, {});
    EXPECT_GT(sharing.bandsLastFrame(), 1);
    EXPECT_EQ(differingPixels(onePicture, manyPicture), 0);
  }
  pool.setThreads(threadsBefore);
}

// Sharing costs more than it saves on little work: a frame whose damage is cheap to compose stays on the
// calling thread, a dear one is shared.
TEST(ComposeBands, OnlyFramesDearToComposeAreShared) {
  constexpr int kFullW = 1920, kFullH = 1080;
  FramePool& pool = FramePool::instance();
  int threadsBefore = pool.threads();
  pool.setThreads(kManyThreads);
  Stage stage(kFullW, kFullH);
  stage.addChild(rectShape(0, 0, kFullW, kFullH, 0x3366cc));
  auto card = rectShape(0, 0, 120, 80, 0xffcc00);
  stage.addChild(card);
  Renderer renderer;
  Pixmap frame(kFullW, kFullH, 0);
  renderer.renderFrame(stage, frame.s, {});
  EXPECT_GT(renderer.bandsLastFrame(), 1) << "the whole frame";
  card->setPosition(40, 30);
  renderer.renderFrame(stage, frame.s, {});
  EXPECT_EQ(renderer.bandsLastFrame(), 1) << "a small card moving";
  pool.setThreads(threadsBefore);
}

struct BandCase {
  const char* name;
  std::vector<Rect> rects;
  int most;
  size_t bands;
};

const BandCase kBandCases[] = {
    {"Nothing", {}, 8, 0},
    {"UnderTwoBandsWorth", {{10, 10, 200, 100}, {300, 50, 100, 100}}, 8, 1},
    {"AsManyAsTheDamageHolds", {{0, 0, 256, 511}}, 16, 7},
    {"AWholeFrameAsManyAsAsked", {{0, 0, 1920, 1080}}, 8, 8},
    {"OnePoolThread", {{0, 0, 1920, 1080}}, 1, 1},
    {"RectanglesApartWithRowsBetween", {{0, 0, 600, 300}, {700, 600, 500, 400}, {100, 900, 300, 100}}, 8, 8},
    {"FewerRowsThanBands", {{0, 0, 40000, 5}}, 8, 5},
};

class RowBandsSplit : public ::testing::TestWithParam<BandCase> {};

// Bands follow one another without gap or overlap from the rectangles' first row to their last, and share
// their pixels about equally.
TEST_P(RowBandsSplit, CoverEveryRowOnceInAboutEqualShares) {
  const BandCase& c = GetParam();
  std::vector<RowBand> bands = RowBands::split(c.rects, c.most);
  ASSERT_EQ(bands.size(), c.bands);
  if (bands.empty()) return;
  double top = 1e9, bottom = -1e9, total = 0;
  for (const Rect& r : c.rects) top = std::min(top, r.y), bottom = std::max(bottom, r.bottom()), total += r.width * r.height;
  EXPECT_EQ(bands.front().top, top);
  EXPECT_EQ(bands.back().bottom, bottom);
  for (size_t k = 0; k < bands.size(); ++k) {
    EXPECT_LT(bands[k].top, bands[k].bottom);
    if (k > 0) EXPECT_EQ(bands[k].top, bands[k - 1].bottom);
    double held = 0;
    for (const Rect& r : c.rects) {
      Rect piece = r.intersect(Rect{0, double(bands[k].top), 1e9, double(bands[k].bottom - bands[k].top)});
      if (!piece.empty()) held += piece.width * piece.height;
    }
    EXPECT_GT(held, 0.5 * total / double(bands.size())) << "band " << k;
    EXPECT_LT(held, 1.5 * total / double(bands.size())) << "band " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Renderer, RowBandsSplit, ::testing::ValuesIn(kBandCases),
                         [](const ::testing::TestParamInfo<BandCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rt
