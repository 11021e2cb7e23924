/*
 * Drags, flings and taps a long strip through simulated input and checks its position frame by
 * frame. While pressed, the view follows the pointer along one axis, at half speed once it is at
 * or past a bound. On release the client is told the press and release points, and the view then
 * glides on, tweens back to a bound or stays put. MouseTouch and the ticker are set up on the
 * stage before the controller is built. Frames must be run for drags and glides to take effect.
 */
#include "controller/SlideCtrller.h"

#include <gtest/gtest.h>

#include "core/Ticker.h"
#include "tests/src/controller/PointerProbe.h"

namespace {

constexpr double kEps = 1e-6;

struct SlideClient : rt::Object {
  std::vector<SlideTouch> touches;
  void handleSlideTouch(SlideTouch& t) { touches.push_back(t); }
};

// A 1600 x 300 strip in a layer at x 100, scrolled along x between -800 and 0.
struct Slide : ::testing::Test {
  rt::Harness h;
  std::shared_ptr<rt::DisplayContainer> layer = std::make_shared<rt::DisplayContainer>();
  std::shared_ptr<rt::DisplayContainer> strip;
  std::unique_ptr<SlideCtrller> slide;
  SlideClient client;

  Slide() {
    MouseTouch::init(h.stage(), "Android", true);
    Ticker::getInstance().init(h.stage());
    layer->setX(100);
    h.stage().addChild(layer);
    strip = std::make_shared<rt::DisplayContainer>();
    strip->graphics().beginFill(0x3366ff);
    strip->graphics().drawRect(0, 0, 1600, 300);
    strip->graphics().endFill();
    strip->setY(200);
    layer->addChild(strip);
    slide = std::make_unique<SlideCtrller>(strip, "x", 0, -800, 0);
    slide->client = rt::slot(&SlideClient::handleSlideTouch, &client);
  }

  // Press, then one move per frame of `step` pixels along x.
  void dragBy(double fromX, double step, int frames) {
    // A frame runs after the press and after each move, so every step has its own elapsed time to
    // work out a speed from. The finger is left down, and the caller decides when to release.
    h.press(fromX, 300);
    h.frames(1);
    for (int i = 1; i <= frames; ++i) {
      h.move(fromX + step * i, 300);
      h.frames(1);
    }
  }
};

}  // namespace

TEST_F(Slide, InsideTheBoundsTheViewFollowsTheFinger) {
  strip->setX(-300);
  dragBy(1000, -25, 4);
  EXPECT_NEAR(strip->x(), -400, kEps);
  EXPECT_TRUE(slide->dragging());
}

TEST_F(Slide, AtOrBeyondABoundItMovesHalfAsFar) {
  dragBy(500, 50, 2);  // from x 0 = maxVal, 100 px to the right
  EXPECT_NEAR(strip->x(), 50, kEps);
}

TEST_F(Slide, ReleasePastTheBoundReturnsInAThirdOfASecondAndTellsTheClientAtOnce) {
  dragBy(500, 40, 2);  // 80 px past max at half speed: 40
  ASSERT_NEAR(strip->x(), 40, kEps);
  h.release(580, 300);
  ASSERT_EQ(client.touches.size(), 1u);
  // The layer sits at x 100, so the stage points 500 and 580 become 400 and 480; y is unchanged
  // because the layer is not shifted down.
  EXPECT_NEAR(client.touches[0].pressPoint.x, 400, kEps);  // in the layer's coordinates
  EXPECT_NEAR(client.touches[0].pressPoint.y, 300, kEps);
  EXPECT_NEAR(client.touches[0].releasePoint.x, 480, kEps);
  EXPECT_FALSE(slide->gliding());
  h.wait(150);
  EXPECT_GT(strip->x(), 0);
  EXPECT_LT(strip->x(), 40);
  h.wait(170);
  EXPECT_NEAR(strip->x(), 0, kEps);
}

TEST_F(Slide, AFlingGlidesWithFallingSpeedUntilSlow) {
  strip->setX(-200);
  dragBy(1000, -30, 5);
  h.release(850, 300);
  double speed = slide->speed();
  ASSERT_GT(speed, 1.5);  // 30 px per frame of 16 or 17 ms
  EXPECT_TRUE(slide->gliding());
  double x = strip->x();
  int ticks = 0;
  // This loop repeats the glide by hand: move by speed times the frame's time, then cut the speed
  // to 0.7 of itself. A positive speed lowers x. The limit of 100 ticks stops a glide that would
  // not end from hanging the test.
  while (slide->gliding() && ticks < 100) {
    h.frames(1);
    x -= speed * h.loop().lastDt();
    speed *= 0.7;
    ++ticks;
    EXPECT_NEAR(strip->x(), x, kEps);
  }
  EXPECT_LT(speed, 0.01);
  // Dividing by 0.7 gives the speed before the last tick, which must still have been at or above
  // the threshold.
  EXPECT_GE(speed / 0.7, 0.01);  // it stopped on the first tick below 0.01 px/ms
  h.frames(10);
  EXPECT_NEAR(strip->x(), x, kEps);
}

TEST_F(Slide, AFlingStopsExactlyAtTheBound) {
  strip->setX(-600);
  // The drag covers 150 px and ends at -750. At about 30 px a frame falling by 0.7, the glide
  // would cover roughly 100 px, so it would overshoot -800 if the bound did not stop it.
  dragBy(1000, -30, 5);
  h.release(850, 300);
  h.frames(20);
  EXPECT_DOUBLE_EQ(strip->x(), -800);
  EXPECT_FALSE(slide->gliding());
}

TEST_F(Slide, ATapGivesTwoEqualPointsAndNoGlide) {
  strip->setX(-300);
  h.tap(700, 350);
  ASSERT_EQ(client.touches.size(), 1u);
  EXPECT_DOUBLE_EQ(client.touches[0].pressPoint.x, client.touches[0].releasePoint.x);
  EXPECT_DOUBLE_EQ(client.touches[0].pressPoint.y, client.touches[0].releasePoint.y);
  EXPECT_FALSE(slide->gliding());
  EXPECT_DOUBLE_EQ(strip->x(), -300);
}

TEST_F(Slide, SlideToDuringTheGlideStopsItAndTweensAlone) {
  strip->setX(-200);
  dragBy(1000, -30, 5);
  h.release(850, 300);
  // Two frames are too few for the glide to die out, so slideTo interrupts one that is still
  // running. A leftover glide step would push the end position away from -100.
  h.frames(2);
  slide->slideTo(-100);
  EXPECT_FALSE(slide->gliding());
  h.wait(320);
  EXPECT_NEAR(strip->x(), -100, kEps);
}

TEST_F(Slide, DestroyDuringADragStopsEverything) {
  strip->setX(-300);
  dragBy(1000, -20, 2);
  double x = strip->x();
  slide->destroy();
  h.move(700, 300);
  h.frames(3);
  h.release(700, 300);
  h.frames(3);
  EXPECT_DOUBLE_EQ(strip->x(), x);
  EXPECT_TRUE(client.touches.empty());
  slide->destroy();  // again: nothing left to do
}

TEST_F(Slide, AReleaseOffThePressTargetEndsTheSlide) {
  strip->setX(-300);
  dragBy(1000, -20, 2);
  h.move(960, 900);  // off the strip
  h.frames(1);
  h.release(960, 900);
  EXPECT_FALSE(slide->dragging());
  ASSERT_EQ(client.touches.size(), 1u);
  // Any remaining motion gets time to settle before x is sampled, so a later change could come
  // only from the second press.
  h.frames(30);
  double x = strip->x();
  h.press(1500, 900);  // a later press elsewhere does not drag the strip
  h.move(1000, 900);
  h.frames(3);
  EXPECT_DOUBLE_EQ(strip->x(), x);
}

TEST_F(Slide, ResetAndBoundsTheClientChanges) {
  strip->setX(-500);
  slide->reset();
  EXPECT_DOUBLE_EQ(strip->x(), 0);
  // Position 0 now lies inside the range, so the 100 px drag moves the strip the full 100 rather
  // than 50.
  slide->maxVal = 300;  // the client widens the range: no longer at a bound
  dragBy(500, 50, 2);
  EXPECT_NEAR(strip->x(), 100, kEps);
}

TEST(SlideCtrller, VerticalSlideWithAClickTarget) {
  rt::Harness h;
  MouseTouch::init(h.stage(), "Linux", false);  // the mouse works the same way
  Ticker::getInstance().init(h.stage());
  auto list = std::make_shared<rt::DisplayContainer>();
  list->setY(-500);
  h.stage().addChild(list);
  // The list has nothing drawn in it to hit, so a separate square takes the presses while the list
  // is what moves: -500 - 200 = -700.
  auto zone = addSquare(h, 0, 0, 1000);
  SlideCtrller slide(list, "y", 0, -2000, 0, zone);
  h.press(500, 800);
  h.frames(1);
  h.move(500, 600);
  h.frames(1);
  EXPECT_DOUBLE_EQ(list->y(), -700);
  EXPECT_DOUBLE_EQ(list->x(), 0);
}

TEST(SlideCtrller, UnknownDirectionFallsBackToX) {
  rt::Harness h;
  MouseTouch::init(h.stage(), "Android", true);
  Ticker::getInstance().init(h.stage());
  auto view = addSquare(h, 0, 0, 500);
  // The range runs from -1000 to 1000, so the start at 0 is not at a bound and the 50 px drag
  // counts in full.
  SlideCtrller slide(view, "z", 0, -1000, 1000);
  h.press(100, 100);
  h.frames(1);
  h.move(50, 100);
  h.frames(1);
  EXPECT_DOUBLE_EQ(view->x(), -50);
}
