/*
 * Checks the motion of a falling item, whose tick adds acceleration times dt to the speed and then
 * moves the view by the new speed times dt. Vertical speed is held between -2 and 2 pixels per
 * millisecond, while horizontal speed has no limit.
 */
#include "vo/DroppedItem.h"

#include <gtest/gtest.h>

#include "runtime/display/DisplayContainer.h"

namespace {

constexpr double kEps = 1e-9;

struct DroppedItemMotion : ::testing::Test {
  std::shared_ptr<rt::DisplayContainer> view = std::make_shared<rt::DisplayContainer>();
  DroppedItem item{view};

  void ticks(int n, double dt) {
    // Sends the tick as an event payload; other tests pass the bare milliseconds.
    for (int i = 0; i < n; ++i) item.tick(nlohmann::json{{"dt", dt}, {"factor", dt / 1000 * 24}});
  }
};

}  // namespace

TEST_F(DroppedItemMotion, FallingSpeedReachesTwoAfter400msAndStaysThere) {
  item.setYSpeed(0, 0.005);
  // 0.005 * 400 ms = 2, exactly the cap. The next 1600 ms add no speed and move the view 3200.
  ticks(25, 16);  // 400 ms
  EXPECT_NEAR(item.ySpeed(), 2, kEps);
  double y = view->y();
  ticks(100, 16);
  EXPECT_NEAR(item.ySpeed(), 2, kEps);
  EXPECT_NEAR(view->y() - y, 2 * 1600, 1e-6);
}

TEST_F(DroppedItemMotion, ATossRisesThenFallsCapped) {
  item.setYSpeed(-2, 0.005);
  ticks(20, 10);  // 200 ms: half way up
  EXPECT_NEAR(item.ySpeed(), -1, kEps);
  double top = view->y();
  ticks(20, 10);  // 400 ms: the speed has come to 0
  EXPECT_NEAR(item.ySpeed(), 0, kEps);
  EXPECT_LT(view->y(), top);
  // Another 1000 ms would give a speed of 5 without the cap, and is ample to fall back past the
  // start.
  ticks(100, 10);
  EXPECT_NEAR(item.ySpeed(), 2, kEps);
  EXPECT_GT(view->y(), 0);
}

TEST_F(DroppedItemMotion, NewSpeedIsUsedForTheMove) {
  item.setYSpeed(1, 0.005);
  item.tick(100.0);  // speed 1.5, then y += 1.5 * 100
  EXPECT_NEAR(view->y(), 150, kEps);
}

TEST_F(DroppedItemMotion, RisingAccelerationCapsAtMinusTwo) {
  item.setYSpeed(0, -0.01);
  // 800 ms at -0.01 would give -8.
  ticks(50, 16);
  EXPECT_NEAR(item.ySpeed(), -2, kEps);
}

TEST_F(DroppedItemMotion, HorizontalSpeedIsNeverCapped) {
  item.setXSpeed(1, 0.01);
  item.setYSpeed(0, 0.005);
  // 1 + 0.01 * 1000 ms = 11, far beyond the vertical cap.
  ticks(100, 10);
  EXPECT_NEAR(item.xSpeed(), 11, kEps);
  EXPECT_TRUE(item.hasXSpeed());
}

TEST_F(DroppedItemMotion, ZeroOrMissingDtMovesNothing) {
  item.setXSpeed(0.5);
  item.setYSpeed(-2, 0.005);
  item.tick(nlohmann::json{{"dt", 0}});
  item.tick(nlohmann::json::object());
  // Text in place of a number counts as no time, like a missing dt.
  item.tick(nlohmann::json{{"dt", "soon"}});
  EXPECT_DOUBLE_EQ(view->x(), 0);
  EXPECT_DOUBLE_EQ(view->y(), 0);
  EXPECT_DOUBLE_EQ(item.ySpeed(), -2);
}

TEST_F(DroppedItemMotion, StillAxesAndAGoneView) {
  EXPECT_FALSE(item.hasXSpeed());
  EXPECT_FALSE(item.hasYSpeed());
  // So small a speed counts as standing still.
  item.setXSpeed(0.0005);
  EXPECT_FALSE(item.hasXSpeed());
  item.setXSpeed(-0.5);
  EXPECT_TRUE(item.hasXSpeed());
  view.reset();
  item.tick(16.0);  // nothing to move: no crash
  EXPECT_NEAR(item.xSpeed(), -0.5, kEps);
}
