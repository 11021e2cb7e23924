/*
 * Checks a curtain animation that waits hidden, plays once when shown and reports its end with one
 * COMPLETE event. The fixture puts the curtain in a layer of its own and counts the event on both,
 * so a test can tell where it was heard. Time moves only by harness frames, which lets the tests
 * stop one tick before the end and on it.
 */
#include "ui/LoadingPage.h"

#include "runtime/display/Stage.h"
#include "tests/src/ui/StartArtFixture.h"

namespace {

class Curtain : public StartArtFixture {
 protected:
  void SetUp() override {
    StartArtFixture::SetUp();
    layer = std::make_shared<rt::DisplayContainer>();
    h.stage().addChild(layer);
    curtain = make<LoadingPage>("LoadingPage");
    ASSERT_TRUE(curtain);
    layer->addChild(curtain);
    completes.listen(*curtain, rt::Event::COMPLETE);
    // A bubbling event would reach this parent, so a count of 0 here shows that COMPLETE stays on
    // the curtain.
    heardAbove.listen(*layer, rt::Event::COMPLETE);
  }

  bool coversCentre() { return curtain->contains(h.stage().hitTarget(960, 540).get()); }

  std::shared_ptr<rt::DisplayContainer> layer;
  std::shared_ptr<LoadingPage> curtain;
  EventCount completes, heardAbove;
};

}  // namespace

TEST_F(Curtain, WaitsHiddenAndStoppedUntilShown) {
  h.frames(30);
  EXPECT_FALSE(curtain->visible());
  EXPECT_FALSE(curtain->isPlaying());
  EXPECT_EQ(curtain->currentFrame(), 1);
  EXPECT_EQ(completes.count, 0);
}

TEST_F(Curtain, ShowPlaysOnceAndSendsOnePlainComplete) {
  const int last = curtain->totalFrames();
  ASSERT_GT(last, 2);
  curtain->show();
  EXPECT_TRUE(curtain->visible());
  EXPECT_TRUE(curtain->isPlaying());
  EXPECT_EQ(curtain->currentFrame(), 1);  // frame 1 is drawn on this frame, then one frame a tick
  // Frame 1 is already up, so last - 2 ticks reach the frame before the last: with 10 frames, 8
  // ticks lead to frame 9.
  h.frames(last - 2);
  EXPECT_EQ(completes.count, 0);
  h.frames(1);
  EXPECT_EQ(curtain->currentFrame(), last);
  EXPECT_EQ(completes.count, 1);
  EXPECT_FALSE(completes.last->bubbles());
  EXPECT_EQ(heardAbove.count, 0);
  h.frames(60);
  EXPECT_EQ(completes.count, 1);
  EXPECT_EQ(curtain->currentFrame(), last);
}

TEST_F(Curtain, CoversTheScreenWhileShutAndNothingAtRest) {
  curtain->show();
  h.frames(curtain->totalFrames() / 2);
  EXPECT_TRUE(coversCentre());
  h.frames(curtain->totalFrames());
  EXPECT_TRUE(curtain->visible());
  EXPECT_FALSE(coversCentre());
  EXPECT_EQ(curtain->numChildren(), 0);
}

TEST_F(Curtain, ShowWhilePlayingRestartsAndCompletesOnceAtTheEnd) {
  const int last = curtain->totalFrames();
  curtain->show();
  h.frames(last / 2);
  curtain->show();
  EXPECT_EQ(curtain->currentFrame(), 1);
  // Counted from the second show. Had the first play simply gone on, its COMPLETE would have come
  // by now.
  h.frames(last - 2);
  EXPECT_EQ(completes.count, 0);
  h.frames(1);
  EXPECT_EQ(completes.count, 1);
}

TEST_F(Curtain, ShowAgainAfterRestingPlaysAgain) {
  curtain->show();
  h.frames(curtain->totalFrames() + 5);
  curtain->show();
  h.frames(curtain->totalFrames() + 5);
  EXPECT_EQ(completes.count, 2);
}

TEST_F(Curtain, FollowsTheStageFitOnTheCanvas) {
  for (auto [w, hgt] : {std::pair{1920, 1080}, std::pair{2400, 1080}, std::pair{1024, 768}}) {
    SCOPED_TRACE(w);
    h.stage().resize(w, hgt);
    const auto& fit = ScreenSolution::getInstance();
    EXPECT_DOUBLE_EQ(curtain->scaleX(), fit.scale);
    EXPECT_DOUBLE_EQ(curtain->scaleY(), fit.scale);
    EXPECT_DOUBLE_EQ(curtain->x(), fit.xOffset);
    EXPECT_DOUBLE_EQ(curtain->y(), fit.yOffset);
  }
  // The curtain keeps its place for 1024 x 768 while the shared fit is worked out anew for 1920 x
  // 1080. The check needs two sizes whose x offsets differ.
  layer->removeChild(curtain);
  h.stage().resize(1920, 1080);
  EXPECT_NE(curtain->x(), ScreenSolution::getInstance().xOffset);  // off the stage it no longer follows
}
