// A frame's missing rasters are painted on the frame pool's threads (large vector drawings in bands of rows)
// before the build returns, and groups composed after them: the pictures are exactly those of one thread, on
// real package art (drawings large enough for bands, text at new scales, one picture file and one bitmap
// shown by two objects at once, groups within groups), at rest and in the frame after it starts to turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/assets/PackageLoader.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Stage.h"
#include "runtime/render/FramePool.h"
#include "tests/runtime/render/RenderTestSupport.h"

namespace rt {
namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr double kTurnDegrees = 9;  // the second frame turns every piece this much further

struct Piece {
  const char* symbol;  // of the main package; "" for a bitmap
  double x, y, scale, degrees;
  bool grouped = false;  // shown through a group: a glow, a mask, a hole erased from it inside a layer
};

// o inside a glowing layer with an erased hole, inside a container masked by a circle: groups within a group.
DisplayObjectPtr grouped(DisplayObjectPtr o) {
  auto layer = std::make_shared<DisplayContainer>();
  layer->setBlendMode(BlendMode::Layer);
  layer->addChild(o);
  auto hole = std::make_shared<Shape>();
  hole->graphics().beginFill(0xffffff);
  hole->graphics().drawCircle(40, 40, 30);
  hole->graphics().endFill();
  hole->setBlendMode(BlendMode::Erase);
  layer->addChild(hole);
  layer->setFilters({Filter::glow(0xffe040, 0.8, 12, 12)});
  auto masked = std::make_shared<DisplayContainer>();
  masked->addChild(layer);
  auto circle = std::make_shared<Shape>();
  circle->graphics().beginFill(0x000000);
  circle->graphics().drawCircle(100, 100, 260);
  circle->graphics().endFill();
  masked->addChild(circle);
  masked->setMask(circle);
  return masked;
}

struct SceneCase {
  const char* name;
  std::vector<Piece> pieces;
};

// Four threads, then back to the pool's own number, whatever a test does.
class PoolThreads {
 public:
  explicit PoolThreads(int n) : was_(FramePool::instance().threads()) { FramePool::instance().setThreads(n); }
  ~PoolThreads() { FramePool::instance().setThreads(was_); }

 private:
  int was_;
};

class RasterThreads : public ::testing::TestWithParam<SceneCase> {
 protected:
  static void SetUpTestSuite() { PackageLoader::setRoot(QUILL_ASSETS); }

  // The case's stage, made afresh (nothing cached anywhere), drawn in two frames by one renderer.
  std::vector<std::unique_ptr<testing::Pixmap>> frames(int threads) {
    PoolThreads pool(threads);
    auto loaded = PackageLoader::loadSync("main");
    EXPECT_TRUE(loaded.ok()) << loaded.error;
    if (!loaded.ok()) return {};
    Stage stage(kWidth, kHeight);
    auto pixels = std::make_shared<BitmapData>(300, 200, true, 0x80406080);
    pixels->fillRect({40, 30, 200, 120}, 0xffe0a020);
    std::vector<DisplayObjectPtr> shown;
    for (const Piece& p : GetParam().pieces) {
      DisplayObjectPtr o = *p.symbol ? loaded.package->create(p.symbol) : std::make_shared<Bitmap>(pixels, true);
      EXPECT_NE(o, nullptr) << p.symbol;
      if (!o) continue;
      if (p.grouped) o = grouped(o);
      o->setPosition(p.x, p.y);
      o->setScale(p.scale);
      o->setRotation(p.degrees);
      stage.addChild(o);
      shown.push_back(o);
    }
    Renderer renderer;
    std::vector<std::unique_ptr<testing::Pixmap>> out;
    out.push_back(testing::renderScene(stage, kWidth, kHeight, &renderer));
    for (auto& o : shown) o->setRotation(o->rotation() + kTurnDegrees);
    out.push_back(testing::renderScene(stage, kWidth, kHeight, &renderer));
    return out;
  }
};

TEST_P(RasterThreads, FourThreadsPaintExactlyWhatOneDoes) {
  auto one = frames(1);
  auto four = frames(4);
  ASSERT_EQ(one.size(), 2u);
  ASSERT_EQ(four.size(), 2u);
  for (size_t f = 0; f < one.size(); ++f) {
    std::string diff = (testing::buildOutputDir() / ("threads_" + std::string(GetParam().name) + "_" +
                                                      std::to_string(f) + "_diff.png")).string();
    EXPECT_EQ(testing::differingFraction(*four[f], *one[f], 0, diff), 0) << "frame " << f;
  }
}

const SceneCase kScenes[] = {
    // Full-screen drawings: bands of rows.
    {"IntroSkyAndRays", {{"IntroSky", 0, 0, 1, 0}, {"IntroRays", 960, 540, 1, 17}, {"IntroCloud", 300, 200, 1.3, 0}}},
    {"WinPage", {{"WinPage", 0, 0, 1, 0}}},
    // Text and pictures at new scales; the same picture and the same bitmap twice.
    {"CardsAndPictures",
     {{"CardFace", 300, 500, 1.4, -8}, {"CardFace", 900, 500, 1.4, 8}, {"LABEL_SANDWICH", 300, 800, 2.2, 0},
      {"RewardArt_1f354_260", 1300, 300, 1.2, 0}, {"RewardArt_1f354_260", 1600, 700, 0.8, 20},
      {"", 100, 100, 1, 0}, {"", 1400, 800, 1.7, 30}, {"MapIslandC1", 1200, 600, 1.5, 0}}},
    // Groups, whose items are painted with the rest before the groups are composed.
    {"Groups",
     {{"IntroSky", 0, 0, 1, 0, true}, {"CardFace", 600, 300, 1.2, 10, true}, {"LABEL_SANDWICH", 1300, 500, 1.5, 0, true},
      {"RewardArt_1f354_260", 1500, 200, 1, 0, true}, {"", 200, 700, 1.3, 0, true}}},
};

// A raster is known to be blank only once painted: such an item leaves the list before the build returns,
// as one known blank beforehand never enters it, on one thread or several.
TEST(RasterThreadsBlank, ARasterFoundBlankWhenPaintedLeavesTheList) {
  for (int threads : {1, 4}) {
    PoolThreads pool(threads);
    Stage stage(kWidth, kHeight);
    stage.addChild(testing::rectShape(0, 0, 800, 600, 0x204080, 0.001));  // too faint to leave a level
    auto shown = testing::rectShape(900, 100, 300, 300, 0xe06020);
    stage.addChild(shown);
    Renderer renderer;
    for (int frame = 0; frame < 2; ++frame) {
      DrawList list = renderer.buildDrawList(stage, {}, Rect{0, 0, double(kWidth), double(kHeight)});
      ASSERT_EQ(list.size(), 1u) << threads << " threads, frame " << frame;
      EXPECT_FALSE(list[0].surface->blank) << "the shown square stays";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, RasterThreads, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rt
