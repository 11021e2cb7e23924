/*
 * Checks how a page is scaled and placed when the stage changes size, and where the visible
 * corners fall inside that page. A stage resize or a direct update recomputes the fit and then
 * broadcasts once, and the watcher copies the fit during the broadcast to show that listeners see
 * finished values. Sizes are compared with a small tolerance where the expected numbers are
 * rounded.
 */
#include "controller/ScreenSolution.h"

#include <gtest/gtest.h>

#include "runtime/testing/Harness.h"

namespace {

constexpr double kEps = 0.01;

// Counts "RESIZE" broadcasts and records the fit seen by each.
struct ResizeWatcher : rt::Object {
  // This must be set before the first broadcast, because onResize reads through it without a
  // check.
  ScreenSolution* screen = nullptr;
  int calls = 0;
  double seenScale = 0, seenX = 0, seenY = 0;
  std::string message;
  void onResize(nlohmann::json& e) {
    ++calls;
    seenScale = screen->scale;
    seenX = screen->xOffset;
    seenY = screen->yOffset;
    message = e.value("message", "");
  }
};

struct FitCase {
  int width, height;
  double scale, xOffset, yOffset;
};

class StageFit : public ::testing::TestWithParam<FitCase> {};

}  // namespace

TEST_P(StageFit, ScaleAndOffsetsFollowTheStage) {
  const FitCase& c = GetParam();
  rt::Harness h(1920, 1080);
  ScreenSolution screen;
  screen.init(h.stage(), 1920, 1080);
  ResizeWatcher w;
  w.screen = &screen;
  screen.addListener(rt::slot(&ResizeWatcher::onResize, &w));

  h.stage().resize(c.width, c.height);

  EXPECT_NEAR(screen.scale, c.scale, kEps);
  EXPECT_NEAR(screen.xOffset, c.xOffset, kEps);
  EXPECT_NEAR(screen.yOffset, c.yOffset, kEps);
  EXPECT_DOUBLE_EQ(screen.scaleX, c.width / 1920.0);
  EXPECT_DOUBLE_EQ(screen.wScale, screen.scaleX);
  EXPECT_DOUBLE_EQ(screen.scaleY, c.height / 1080.0);
  EXPECT_DOUBLE_EQ(screen.hScale, screen.scaleY);
  EXPECT_DOUBLE_EQ(screen.minScale, std::min(screen.scaleX, screen.scaleY));
  EXPECT_DOUBLE_EQ(screen.maxScale, std::max(screen.scaleX, screen.scaleY));
  // One broadcast per change, and it comes after every field has its new value.
  EXPECT_EQ(w.calls, 1);
  EXPECT_EQ(w.message, "RESIZE");
  EXPECT_DOUBLE_EQ(w.seenScale, screen.scale);
  EXPECT_DOUBLE_EQ(w.seenX, screen.xOffset);
  EXPECT_DOUBLE_EQ(w.seenY, screen.yOffset);
}

// In these rows the scale is the smaller of width / 1920 and height / 1080, and the offsets centre
// a 2350 x 1440 page at that scale. For 1080 x 1920 the scale is min(0.5625, 1.78) = 0.5625, so
// xOffset = (1080 - 1321.88) / 2 = -120.94 and yOffset = (1920 - 810) / 2 = 555. A negative offset
// means the page runs past the stage edge.
INSTANTIATE_TEST_SUITE_P(Sizes, StageFit,
                         ::testing::Values(FitCase{1920, 1080, 1, -215, -180},  // design size: margins off stage
                                           FitCase{2400, 1080, 1, 25, -180},    // wide phone
                                           FitCase{1920, 1440, 1, -215, 0},     // 4:3
                                           FitCase{2048, 1536, 2048 / 1920.0, -229.33, 0},  // tablet
                                           FitCase{960, 540, 0.5, -107.5, -90},             // half size
                                           FitCase{1080, 1920, 0.5625, -120.94, 555}),      // portrait
                         [](const ::testing::TestParamInfo<FitCase>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(ScreenSolution, EveryResizeBroadcastsOnceEvenWhenTheSizeRepeats) {
  rt::Harness h(1920, 1080);
  ScreenSolution screen;
  screen.init(h.stage(), 1920, 1080);
  ResizeWatcher w;
  w.screen = &screen;
  screen.addListener(rt::slot(&ResizeWatcher::onResize, &w));
  h.stage().resize(2400, 1080);
  h.stage().resize(2400, 1080);
  // A direct update counts like a stage resize, which makes this the third broadcast.
  screen.update(1920, 1440);
  EXPECT_EQ(w.calls, 3);
  // A slot built anew from the same method and object is enough to remove the listener; the
  // original slot need not be kept.
  screen.removeListener(rt::slot(&ResizeWatcher::onResize, &w));
  h.stage().resize(1920, 1080);
  EXPECT_EQ(w.calls, 3);
}

TEST(ScreenSolution, ANonPositiveSizeKeepsTheFit) {
  ScreenSolution screen;
  screen.update(2400, 1080);
  // Either side being zero or negative rejects the whole size, so the values from 2400 x 1080
  // stay: xOffset = (2400 - 2350) / 2 = 25.
  screen.update(0, 1080);
  screen.update(2400, -5);
  EXPECT_DOUBLE_EQ(screen.curW, 2400);
  EXPECT_DOUBLE_EQ(screen.xOffset, 25);
}

TEST(ScreenSolution, CornersAndViewportInAPageCanvas) {
  rt::Harness h(2400, 1080);
  ScreenSolution screen;
  screen.init(h.stage(), 1920, 1080);
  auto page = std::make_shared<rt::DisplayContainer>();
  h.stage().addChild(page);
  // The page sits at (25, -180) with scale 1, so the stage's corner (0, 0) is (-25, 180) in page
  // coordinates and its far corner (2400, 1080) is (2375, 1260).
  page->setPosition(screen.xOffset, screen.yOffset);
  page->setScale(screen.scale);

  rt::Point tl = screen.getTopLeft(*page);
  rt::Point tr = screen.getTopRight(*page);
  rt::Point bl = screen.getBottomLeft(*page);
  rt::Point br = screen.getBottomRight(*page);
  EXPECT_NEAR(tl.x, -25, kEps);
  EXPECT_NEAR(tl.y, 180, kEps);
  EXPECT_NEAR(tr.x, 2375, kEps);
  EXPECT_NEAR(bl.y, 1260, kEps);
  EXPECT_NEAR(br.x, 2375, kEps);
  EXPECT_NEAR(br.y, 1260, kEps);
  rt::Rect vp = screen.getViewport(*page);
  EXPECT_NEAR(vp.x, -25, kEps);
  EXPECT_NEAR(vp.y, 180, kEps);
  EXPECT_NEAR(vp.width, 2400, kEps);
  EXPECT_NEAR(vp.height, 1080, kEps);
}
