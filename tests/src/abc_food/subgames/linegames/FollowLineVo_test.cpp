/*
 * Tests two kinds of guided segment, a straight line and a circular arc, by calling isFollowed()
 * with finger points and no game around them. An accepted point moves startPoint forward, draws
 * the way up to it and turns the arrow along the path; a refused one draws nothing. Progress stays
 * in the segment, so the calls within a test build on each other. Reaching or passing the end sets
 * isComplete with startPoint exactly on the end, and after that every finger point is refused.
 */
#include "abc_food/subgames/linegames/FollowLineVo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <variant>

#include "abc_food/subgames/linegames/FollowCircleLineVo.h"
#include "runtime/display/Shape.h"

namespace {

constexpr double kPi = std::numbers::pi;
// Y grows downwards, so rising degrees run clockwise on the screen: -90 is the top, 0 the right
// and 90 the bottom.
rt::Point polar(rt::Point c, double r, double degrees) {
  return {c.x + r * std::cos(degrees * kPi / 180), c.y + r * std::sin(degrees * kPi / 180)};
}
// The result lies between -180 and 180 and jumps at the half-turn line on the left, where 185
// degrees reads as -175.
double angleDeg(rt::Point p, rt::Point c) { return std::atan2(p.y - c.y, p.x - c.x) * 180 / kPi; }

// The last point the drawing reached.
rt::Point penAt(const rt::Graphics& g) {
  // Starting from NaN makes an EXPECT_NEAR on the result fail when nothing was drawn, where a zero
  // could pass by accident.
  rt::Point at{NAN, NAN};
  for (const auto& c : g.commands()) {
    if (auto* l = std::get_if<rt::Graphics::LineTo>(&c)) at = {l->x, l->y};
  }
  return at;
}

// Straight segment from (0, 0) to (100, 0).
struct StraightCase {
  // Becomes part of the test's name, so it may hold no spaces or punctuation.
  const char* name;
  rt::Point finger;
  bool accepted;
  rt::Point progress;  // expected progress point after the move
  bool complete;
};

class Straight : public ::testing::TestWithParam<StraightCase> {};

TEST_P(Straight, AcceptsWithinTheConeAndAdvancesByTheFingersDistance) {
  const StraightCase& c = GetParam();
  FollowLineVo segment({0, 0}, {100, 0});
  rt::Shape layer, arrow;
  // An odd starting angle makes both outcomes visible: an accepted move has to turn the arrow to
  // 0, a refused one has to leave it at 33.
  arrow.setRotation(33);
  EXPECT_EQ(segment.isFollowed(layer.graphics(), c.finger, arrow), c.accepted);
  EXPECT_NEAR(segment.startPoint.x, c.progress.x, 1e-9);
  EXPECT_NEAR(segment.startPoint.y, c.progress.y, 1e-9);
  EXPECT_EQ(segment.isComplete, c.complete);
  if (c.accepted) {
    EXPECT_DOUBLE_EQ(arrow.rotation(), 0) << "the arrow points along the segment";
    EXPECT_NEAR(penAt(layer.graphics()).x, c.progress.x, 1e-9);
  } else {
    EXPECT_DOUBLE_EQ(arrow.rotation(), 33);
    EXPECT_TRUE(layer.graphics().empty());
  }
}

// The angle to the finger decides whether a move counts, with the limit between 79 and 81 degrees.
// The advance is then the full distance and not its share along the line: 20 away at 79 degrees
// moves 20, though the share would be under 4. The finger at (130, 20) is about 131 away, so
// progress stops at 100.
INSTANTIATE_TEST_SUITE_P(
    FollowLineVo, Straight,
    ::testing::Values(
        StraightCase{"OnTheProgressPoint", {0, 0}, true, {0, 0}, false},
        StraightCase{"Along", {30, 0}, true, {30, 0}, false},
        StraightCase{"SeventyNineDegreesOffByItsFullDistance", polar({0, 0}, 20, 79), true, {20, 0}, false},
        StraightCase{"EightyOneDegreesOffRefused", polar({0, 0}, 20, 81), false, {0, 0}, false},
        StraightCase{"BackwardRefused", {-10, 0}, false, {0, 0}, false},
        StraightCase{"BeyondTheEndCompletesOnIt", {130, 20}, true, {100, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FollowLineVo, ProgressCarriesOverAndACompletedSegmentRefusesEverything) {
  FollowLineVo segment({0, 0}, {0, 100});
  rt::Shape layer, arrow;
  ASSERT_TRUE(segment.isFollowed(layer.graphics(), {5, 40}, arrow));
  // The finger at (5, 40) is about 40.3 from the start, and progress goes that far down the line,
  // not to 40. The next finger is then measured from there, with about 59.7 left to the end.
  EXPECT_NEAR(segment.startPoint.y, std::hypot(5.0, 40.0), 1e-9);
  EXPECT_DOUBLE_EQ(arrow.rotation(), 90);
  ASSERT_TRUE(segment.isFollowed(layer.graphics(), {0, 100}, arrow));
  EXPECT_TRUE(segment.isComplete);
  EXPECT_FALSE(segment.isFollowed(layer.graphics(), {0, 110}, arrow));
  // Even the end point itself is refused once the segment is complete, so a caller sees one
  // accepted call that finishes it.
  EXPECT_FALSE(segment.isFollowed(layer.graphics(), {0, 100}, arrow));
}

// Clockwise arc of radius 200 around (0, 0) from -90 degrees (top) to 0 degrees (right).
struct ArcCase {
  const char* name;
  // The finger is given as distance from the centre and angle, since the two limits of an arc are
  // the ring around it and the step along it.
  double fingerRadius, fingerDeg;
  bool accepted;
  double progressDeg;  // expected angle of the progress point
  bool complete;
};

class Arc : public ::testing::TestWithParam<ArcCase> {};

TEST_P(Arc, FollowsTheCircleForwardWithinItsRingAndStep) {
  const ArcCase& c = GetParam();
  // The start lies at radius 203 on purpose: an accepted move must bring the progress point onto
  // the circle of 200, even with a step of zero.
  FollowCircleLineVo arc(polar({0, 0}, 203, -90), polar({0, 0}, 200, 0));  // the first point a little off
  arc.centerPt = {0, 0};
  arc.radius = 200;
  arc.isClock = true;
  rt::Shape layer, arrow;
  EXPECT_EQ(arc.isFollowed(layer.graphics(), polar({0, 0}, c.fingerRadius, c.fingerDeg), arrow), c.accepted);
  EXPECT_EQ(arc.isComplete, c.complete);
  if (!c.accepted) {
    EXPECT_TRUE(layer.graphics().empty());
    return;
  }
  EXPECT_NEAR(angleDeg(arc.startPoint, {0, 0}), c.progressDeg, 1e-9);
  EXPECT_NEAR(std::hypot(arc.startPoint.x, arc.startPoint.y), 200, 1e-9) << "on the circle";
  // The arrow follows the tangent, which for a clockwise arc is the angle of the radius plus 90.
  EXPECT_NEAR(arrow.rotation(), c.progressDeg + 90, 1e-9);
  rt::Point pen = penAt(layer.graphics());
  // A zero step draws no line, so there is no pen position to compare.
  if (c.progressDeg != -90) EXPECT_NEAR(angleDeg(pen, {0, 0}), c.progressDeg, 1e-9);
  // One vertex per degree, the last one shortened.
  size_t lines = 0;
  for (const auto& cmd : layer.graphics().commands()) lines += std::holds_alternative<rt::Graphics::LineTo>(cmd);
  // From -90 to -60.5 is 29.5 degrees, which takes 29 full steps and a half one, so 30 lines. The
  // tiny subtraction keeps a rounding error from turning exactly 30 degrees into 31 lines.
  EXPECT_EQ(lines, size_t(std::ceil(c.progressDeg + 90 - 1e-9)));
}

// The cases sit closely around the ring's limits: 79 inside the circle is accepted, 81 inside or
// outside is not. Along the arc, 30 degrees ahead is accepted and 71 is refused, so a finger
// cannot skip a large part.
INSTANTIATE_TEST_SUITE_P(
    FollowCircleLineVo, Arc,
    ::testing::Values(ArcCase{"ForwardOnTheCircle", 200, -60.5, true, -60.5, false},
                      ArcCase{"ZeroStepSnapsOntoTheCircle", 200, -90, true, -90, false},
                      ArcCase{"SeventyNineInside", 121, -60, true, -60, false},
                      ArcCase{"EightyOneInsideRefused", 119, -60, false, 0, false},
                      ArcCase{"EightyOneOutsideRefused", 281, -60, false, 0, false},
                      ArcCase{"SeventyOneAheadRefused", 200, -19, false, 0, false},
                      ArcCase{"BackwardRefused", 200, -100, false, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FollowCircleLineVo, PassingTheEndCompletesItExactlyAtTheEndAngle) {
  FollowCircleLineVo arc(polar({0, 0}, 200, -90), polar({0, 0}, 200, 0));
  arc.centerPt = {0, 0};
  arc.radius = 200;
  rt::Shape layer, arrow;
  // The end is 90 degrees from the start, too far for one step, so the finger goes there in two:
  // 60 degrees, then 40 that pass the end by 10. Direction is not set here, so the test also
  // relies on clockwise being the default.
  ASSERT_TRUE(arc.isFollowed(layer.graphics(), polar({0, 0}, 200, -30), arrow));
  EXPECT_FALSE(arc.isComplete);
  ASSERT_TRUE(arc.isFollowed(layer.graphics(), polar({0, 0}, 200, 10), arrow));
  EXPECT_TRUE(arc.isComplete);
  EXPECT_NEAR(arc.startPoint.x, 200, 1e-9);
  EXPECT_NEAR(arc.startPoint.y, 0, 1e-9);
  EXPECT_NEAR(penAt(layer.graphics()).x, 200, 1e-9);
  EXPECT_NEAR(arrow.rotation(), 90, 1e-9);
  EXPECT_FALSE(arc.isFollowed(layer.graphics(), polar({0, 0}, 200, 15), arrow));
}

TEST(FollowCircleLineVo, AnArcEndingAcrossTheHalfTurnLineCompletes) {
  // Clockwise from 150 to 179 degrees; the finger at -175 degrees has passed the end across the line.
  FollowCircleLineVo arc(polar({0, 0}, 100, 150), polar({0, 0}, 100, 179));
  arc.centerPt = {0, 0};
  arc.radius = 100;
  rt::Shape layer, arrow;
  // As plain numbers -175 is less than 150 and would look like a move backwards. Taken round the
  // circle it is 185, which is 35 ahead of the start and 6 past the end.
  ASSERT_TRUE(arc.isFollowed(layer.graphics(), polar({0, 0}, 100, -175), arrow));
  EXPECT_TRUE(arc.isComplete);
  EXPECT_NEAR(angleDeg(arc.startPoint, {0, 0}), 179, 1e-9);
}

TEST(FollowCircleLineVo, AnticlockwiseArcGoesTheOtherWay) {
  FollowCircleLineVo arc(polar({0, 0}, 100, 0), polar({0, 0}, 100, -90));
  arc.centerPt = {0, 0};
  arc.radius = 100;
  arc.isClock = false;
  rt::Shape layer, arrow;
  EXPECT_FALSE(arc.isFollowed(layer.graphics(), polar({0, 0}, 100, 10), arrow)) << "clockwise is backward here";
  ASSERT_TRUE(arc.isFollowed(layer.graphics(), polar({0, 0}, 100, -40), arrow));
  EXPECT_NEAR(angleDeg(arc.startPoint, {0, 0}), -40, 1e-9);
  // Five degrees past the end at -90, so progress stops on the end as it does clockwise. The step
  // is measured from -40, where the previous call left it.
  ASSERT_TRUE(arc.isFollowed(layer.graphics(), polar({0, 0}, 100, -95), arrow));
  EXPECT_TRUE(arc.isComplete);
  EXPECT_NEAR(angleDeg(arc.startPoint, {0, 0}), -90, 1e-9);
}

}  // namespace
