/*
 * Checks the line through two points: whether a point lies on it and where a point falls when
 * projected at right angles. The line has no ends for either question, while the min and max
 * fields describe the segment between the two points. Vertical lines have no slope and take a path
 * of their own, so they appear in both the table and the single tests.
 */
#include "vo/LineVo.h"

#include <gtest/gtest.h>

namespace {

constexpr double kEps = 1e-9;

// One row: the line's two points, the point asked about, its projection and whether it lies on the
// line.
struct MapCase {
  const char* name;
  rt::Point p1, p2, point, expected;
  bool onLine;
};

class LineVoMapping : public ::testing::TestWithParam<MapCase> {};

}  // namespace

TEST_P(LineVoMapping, ProjectsOntoTheUnboundedLine) {
  const MapCase& c = GetParam();
  LineVo line(c.p1, c.p2);
  EXPECT_EQ(line.isContainPt(c.point), c.onLine);
  rt::Point m = line.getMappingPoint(c.point);
  EXPECT_NEAR(m.x, c.expected.x, kEps);
  EXPECT_NEAR(m.y, c.expected.y, kEps);
}

// For the line y = x, the point (100, 0) falls on (50, 50). In the horizontal case x stays at -20
// although the segment spans 10 to 90, so the result is not clamped. A width of 0.00005 over a
// height of 100 counts as vertical: x comes from pt1 and y is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineVoMapping,
    ::testing::Values(MapCase{"VerticalKeepsTheY", {0, 0}, {0, 100}, {30, 50}, {0, 50}, false},
                      MapCase{"VerticalPointOnIt", {0, 0}, {0, 100}, {0, 250}, {0, 250}, true},
                      MapCase{"DiagonalFoot", {0, 0}, {100, 100}, {100, 0}, {50, 50}, false},
                      MapCase{"DiagonalBeyondPt2MapsToItself", {0, 0}, {100, 100}, {200, 200}, {200, 200}, true},
                      MapCase{"HorizontalFoot", {10, 40}, {90, 40}, {-20, 7}, {-20, 40}, false},
                      MapCase{"NearlyVerticalCountsAsVertical", {5, 0}, {5.00005, 100}, {40, 60}, {5, 60}, false},
                      // Within 1 of pt1 the test line runs through pt2: the point is still found on the line.
                      MapCase{"NearPt1TestedAgainstPt2", {0, 0}, {100, 50}, {0.5, 0.25}, {0.5, 0.25}, true},
                      MapCase{"ExactlyAtPt1", {0, 0}, {100, 50}, {0, 0}, {0, 0}, true},
                      MapCase{"NearPt1OffTheLine", {0, 0}, {100, 100}, {0.5, -0.5}, {0, 0}, false}),
    [](const ::testing::TestParamInfo<MapCase>& i) { return std::string(i.param.name); });

TEST(LineVo, SlopeInterceptAndBounds) {
  // Slope (30 - 10) / (10 + 10) = 1 and intercept 30 - 10 = 20. The first point is the larger one,
  // so the bounds must be sorted.
  LineVo line({10, 30}, {-10, 10});
  EXPECT_NEAR(line.k, 1, kEps);
  EXPECT_NEAR(line.b, 20, kEps);
  EXPECT_FALSE(line.isVertical());
  EXPECT_DOUBLE_EQ(line.minX, -10);
  EXPECT_DOUBLE_EQ(line.maxX, 10);
  EXPECT_DOUBLE_EQ(line.minY, 10);
  EXPECT_DOUBLE_EQ(line.maxY, 30);

  LineVo vertical({7, 100}, {7, 0});
  EXPECT_TRUE(vertical.isVertical());
  // A vertical line has no intercept, so b holds its x.
  EXPECT_DOUBLE_EQ(vertical.b, 7);
}

TEST(LineVo, AVerticalPointIsNotOnASlopedLine) {
  // The test line through (0, 50) and pt1 (0, 0) is vertical; the segment is not.
  LineVo line({0, 0}, {100, 100});
  EXPECT_FALSE(line.isContainPt({0, 50}));
  rt::Point m = line.getMappingPoint({0, 50});
  EXPECT_NEAR(m.x, 25, kEps);
  EXPECT_NEAR(m.y, 25, kEps);
}

TEST(LineVo, CloneCopiesTheEndPoints) {
  LineVo line({1, 2}, {3, 6});
  auto copy = line.clone();
  // Moving the original's point must leave the clone as it was, with slope (6 - 2) / (3 - 1) = 2.
  line.pt1 = {100, 100};
  EXPECT_DOUBLE_EQ(copy->pt1.x, 1);
  EXPECT_DOUBLE_EQ(copy->pt2.y, 6);
  EXPECT_NEAR(copy->k, 2, kEps);
}
