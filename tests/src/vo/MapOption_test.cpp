/*
 * Checks where a MapOption sits on an ellipse, with its depth factor and scale at a given angle,
 * and what move() does to them. Some expected positions are worked by hand and others come from
 * kRing itself, which the first test pins down. The constructor takes degrees, while move(),
 * angle(), inRange() and factorOf() work in radians, hence rad().
 */
#include "vo/MapOption.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "runtime/display/DisplayContainer.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kEps = 1e-9;
// Centre (4, -130), full width 1438 and full height 680, so the half axes are 719 and 340: angle 0
// gives x = 4 + 719 = 723, and 90 gives y = -130 + 340 = 210.
const Eclipse kRing({4, -130}, 1438, 680);

double rad(double deg) { return deg * kPi / 180; }

}  // namespace

TEST(MapRing, EllipsePointsOfTheMap) {
  struct Case {
    double deg, x, y;
  };
  for (Case c : {Case{90, 4, 210}, Case{-90, 4, -470}, Case{0, 723, -130}, Case{180, -715, -130}}) {
    SCOPED_TRACE(c.deg);
    rt::Point p = kRing.getPosition(rad(c.deg));
    EXPECT_NEAR(p.x, c.x, kEps);
    EXPECT_NEAR(p.y, c.y, kEps);
  }
}

// The depth and scale of an island by its angle: 1 and 1.2 at the front, -1 and 0.36 at the back.
TEST(MapRing, FactorAndScaleByAngle) {
  struct Case {
    double deg, factor, scale;
  };
  // The factor is linear in the angle, not a sine: 162 lies 72 from the front, so 1 - 72/90 = 0.2,
  // and the scale is 0.78 + 0.42 * 0.2 = 0.864.
  for (Case c : {Case{90, 1, 1.2}, Case{-90, -1, 0.36}, Case{0, 0, 0.78}, Case{180, 0, 0.78}, Case{-180, 0, 0.78},
                 Case{162, 0.2, 0.864}, Case{18, 0.2, 0.864}, Case{-54, -0.6, 0.528}, Case{-126, -0.6, 0.528},
                 Case{135, 0.5, 0.99}, Case{-135, -0.5, 0.57}}) {
    SCOPED_TRACE(c.deg);
    auto view = std::make_shared<rt::DisplayContainer>();
    MapOption option(view, c.deg, kRing);
    EXPECT_NEAR(option.factor(), c.factor, kEps);
    EXPECT_NEAR(view->scaleX(), c.scale, kEps);
    EXPECT_NEAR(view->scaleY(), c.scale, kEps);
    rt::Point p = kRing.getPosition(rad(c.deg));
    EXPECT_NEAR(view->x(), p.x, kEps);
    EXPECT_NEAR(view->y(), p.y, kEps);
  }
}

TEST(MapRing, AnglesStayWithinPlusMinusPi) {
  struct Case {
    double in, out;
  };
  // Whole turns are taken off, as in 234 - 360 = -126, yet both 180 and -180 stay as they are;
  // infinity and NaN give 0.
  for (Case c : {Case{rad(234), rad(-126)}, Case{rad(-200), rad(160)}, Case{rad(180), rad(180)},
                 Case{rad(-180), rad(-180)}, Case{rad(720 + 10), rad(10)}, Case{INFINITY, 0}, Case{NAN, 0}}) {
    SCOPED_TRACE(c.in);
    EXPECT_NEAR(MapOption::inRange(c.in), c.out, kEps);
  }
  auto view = std::make_shared<rt::DisplayContainer>();
  MapOption option(view, 170, kRing);
  // 170 + 20 = 190 passes the half turn, so the angle must come out as -170.
  option.move(rad(20));
  EXPECT_NEAR(option.angle(), rad(-170), kEps);
  EXPECT_NEAR(option.factor(), MapOption::factorOf(rad(-170)), kEps);
}

TEST(MapRing, StaticOptionKeepsItsPlaceAndNeverTurns) {
  auto earth = std::make_shared<rt::DisplayContainer>();
  earth->setPosition(4, -130);
  earth->setScale(1);
  MapOption option(earth, 0, kRing, true);
  option.move(rad(72));
  EXPECT_TRUE(option.isStatic());
  EXPECT_EQ(option.angle(), 0);
  EXPECT_EQ(option.factor(), 0);
  EXPECT_EQ(earth->x(), 4);
  EXPECT_EQ(earth->y(), -130);
  EXPECT_EQ(earth->scaleX(), 1);
}

TEST(MapRing, OptionWithoutAViewStillTurns) {
  MapOption option(nullptr, 90, kRing);
  option.move(rad(-90));
  EXPECT_NEAR(option.factor(), 0, kEps);
  EXPECT_EQ(option.view(), nullptr);
}
