/*
 * Checks how the launch screen lays out its background and title on stages of different shapes.
 * The fixture puts one screen on the stage, and expectFits compares both children with a given
 * stage size, so a test resizes the stage and looks again. The screen follows the stage only while
 * it is on it.
 */
#include "ui/LaunchScreen.h"

#include "runtime/display/Stage.h"
#include "tests/src/ui/StartArtFixture.h"

namespace {

class LaunchScreenLayout : public StartArtFixture {
 protected:
  void SetUp() override {
    StartArtFixture::SetUp();
    screen = make<LaunchScreen>("LaunchScreen");
    ASSERT_TRUE(screen);
    h.stage().addChild(screen);
  }

  void expectFits(int w, int hgt) {
    auto bg = screen->child("bg");
    auto title = screen->child("title");
    ASSERT_TRUE(bg && title);
    rt::Rect b = bg->globalBounds();
    EXPECT_NEAR(b.x, 0, 1e-6);
    EXPECT_NEAR(b.y, 0, 1e-6);
    EXPECT_NEAR(b.width, w, 1e-6);
    EXPECT_NEAR(b.height, hgt, 1e-6);
    // The scale depends on the width alone: 1920 gives 1440 / 1050, about 1.371, whatever the
    // height.
    EXPECT_NEAR(title->scaleX(), w * 0.75 / 1050, 1e-9);
    EXPECT_NEAR(title->scaleY(), w * 0.75 / 1050, 1e-9);
    EXPECT_DOUBLE_EQ(title->x(), w / 2.0);
    EXPECT_DOUBLE_EQ(title->y(), hgt / 2.0);
  }

  std::shared_ptr<LaunchScreen> screen;
};

}  // namespace

TEST_F(LaunchScreenLayout, FillsTheStageAndCentresTheTitleOnEveryResize) {
  // No resize has happened yet, so this checks the layout the screen has from the start.
  expectFits(1920, 1080);
  for (auto [w, hgt] : {std::pair{2400, 1080}, std::pair{1024, 768}, std::pair{1080, 1920}}) {
    SCOPED_TRACE(w);
    h.stage().resize(w, hgt);
    expectFits(w, hgt);
  }
}

TEST_F(LaunchScreenLayout, WideStageGivesTheTitleScale1714) {
  h.stage().resize(2400, 1080);
  EXPECT_NEAR(screen->child("title")->scaleX(), 1.714, 0.001);
  EXPECT_EQ(screen->child("title")->x(), 1200);
  EXPECT_EQ(screen->child("title")->y(), 540);
}

TEST_F(LaunchScreenLayout, StopsFollowingTheStageOnceRemoved) {
  h.stage().removeChild(screen);
  h.stage().resize(1000, 500);
  // Half of the old width of 1920; a screen that still followed would have moved the title to 500.
  EXPECT_EQ(screen->child("title")->x(), 960);
}

TEST_F(LaunchScreenLayout, TitleFitsOnTheStageAtEveryShape) {
  for (auto [w, hgt] : {std::pair{1920, 1080}, std::pair{2400, 1080}, std::pair{2048, 1536}}) {
    SCOPED_TRACE(w);
    h.stage().resize(w, hgt);
    rt::Rect t = screen->child("title")->globalBounds();
    EXPECT_GE(t.x, 0);
    EXPECT_GE(t.y, 0);
    EXPECT_LE(t.right(), w);
    EXPECT_LE(t.bottom(), hgt);
  }
}
