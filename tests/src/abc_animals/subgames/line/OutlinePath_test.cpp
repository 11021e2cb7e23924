/*
 * Checks the outline tables of the two line games and the function that cuts them into the
 * segments a finger traces. The Table tests compare each game's real pieces and segment count with
 * fixed values, while the Cut tests pass single made-up curves through the same build() call to
 * pin down the cutting rule. Since build() goes through a table backwards, from the last piece to
 * the first, expected segments are reversed or indexed from the far end throughout. The last test
 * covers pieces that have no length.
 */
#include "abc_animals/subgames/line/OutlinePath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "abc_animals/subgames/line/LineBat.h"
#include "abc_animals/subgames/line/LineCrocodile.h"
#include "abc_letters/PathTracer.h"
#include "log.h"

namespace {

double length(const LineVo& s) { return std::hypot(s.pt2.x - s.pt1.x, s.pt2.y - s.pt1.y); }
// Compares exactly, without a tolerance. Neighbouring pieces and segments must share the very same
// point, so a value that is merely close counts as a gap.
bool same(rt::Point a, rt::Point b) { return a.x == b.x && a.y == b.y; }

// A straight piece uses two of the three points; the third is filled with a default and must not
// be read. count tells the two forms apart.
OutlinePiece straight(rt::Point a, rt::Point b) { return {2, {a, b, {}}}; }
// The control point goes in the middle, so the end of a curve is its third point while the end of
// a straight piece is its second.
OutlinePiece curve(rt::Point a, rt::Point c, rt::Point b) { return {3, {a, c, b}}; }

// The fixed rows of each game's table: its form, its extent, its first and last pieces, its segment count.
struct TableCase {
  const char* name;
  std::span<const OutlinePiece> (*path)();
  OutlinePath::Samples samples;
  size_t pieces, straights, curves;
  double minX, maxX, minY, maxY;
  std::vector<OutlinePiece> first;  // the first three pieces
  OutlinePiece last;
  size_t segments;
};

// The numbers hang together. The crocodile cuts each curve into five, so 13 straights and 58
// curves give 13 + 58 * 5 = 303 segments. The bat cuts by chord length, so its 7 straights leave
// 354 of the 361 segments to 71 curves of differing counts. A change to a table has to be carried
// through to these rows.
const TableCase kTables[] = {
    {"Bat", &LineBat::path, OutlinePath::byChord, 78, 7, 71, -679.7, 363.3, -316.3, 366.85,
     {curve({363.3, -171.05}, {338, -159.15}, {225.55, -137.4}),
      curve({225.55, -137.4}, {190.45, -130.6}, {150.7, -123.6}),
      straight({150.7, -123.6}, {118.1, -118})},
     curve({360.85, -162.1}, {362.45, -166.8}, {363.3, -171.05}), 361},
    {"Crocodile", &LineCrocodile::path, OutlinePath::fixed, 71, 13, 58, -573.1, 570.65, -294.85, 100.5,
     {straight({569.1, -111.95}, {570.65, -220.25}), curve({570.65, -220.25}, {570.65, -232.25}, {562.2, -240.7}),
      curve({562.2, -240.7}, {553.7, -249.15}, {541.75, -249.15})},
     curve({557.4, -83.65}, {569.1, -95.35}, {569.1, -111.95}), 303},
};

class Table : public ::testing::TestWithParam<TableCase> {};

void expectPiece(const OutlinePiece& got, const OutlinePiece& want) {
  // The assertion leaves this helper when the counts differ, so the loop compares only points that
  // both pieces use.
  ASSERT_EQ(got.count, want.count);
  for (int i = 0; i < want.count; ++i) {
    EXPECT_DOUBLE_EQ(got.p[i].x, want.p[i].x) << "point " << i;
    EXPECT_DOUBLE_EQ(got.p[i].y, want.p[i].y) << "point " << i;
  }
}

TEST_P(Table, IsAClosedChainOfTheFixedFormAndExtent) {
  const TableCase& c = GetParam();
  auto pieces = c.path();
  ASSERT_EQ(pieces.size(), c.pieces);
  size_t straights = std::count_if(pieces.begin(), pieces.end(), [](auto& p) { return p.count == 2; });
  size_t curves = std::count_if(pieces.begin(), pieces.end(), [](auto& p) { return p.count == 3; });
  EXPECT_EQ(straights, c.straights);
  EXPECT_EQ(curves, c.curves);
  // The starting values lie far outside the tables' coordinates, so the first point replaces them
  // all. Control points are included, which makes this the extent of the stored points and not of
  // the drawn curve.
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  for (size_t i = 0; i < pieces.size(); ++i) {
    SCOPED_TRACE("piece " + std::to_string(i + 1));
    // Adding the size before subtracting 1 keeps the unsigned index from wrapping. With 78 pieces,
    // piece 0 is compared with (0 + 77) % 78 = 77, the last one.
    EXPECT_TRUE(same(pieces[i].start(), pieces[(i + pieces.size() - 1) % pieces.size()].end()))
        << "each piece starts where the one before ends, the first where the last ends";
    for (int k = 0; k < pieces[i].count; ++k) {
      minX = std::min(minX, pieces[i].p[k].x), maxX = std::max(maxX, pieces[i].p[k].x);
      minY = std::min(minY, pieces[i].p[k].y), maxY = std::max(maxY, pieces[i].p[k].y);
    }
  }
  EXPECT_DOUBLE_EQ(minX, c.minX);
  EXPECT_DOUBLE_EQ(maxX, c.maxX);
  EXPECT_DOUBLE_EQ(minY, c.minY);
  EXPECT_DOUBLE_EQ(maxY, c.maxY);
  for (size_t i = 0; i < c.first.size(); ++i) expectPiece(pieces[i], c.first[i]);
  expectPiece(pieces.back(), c.last);
}

TEST_P(Table, BuildsItsSegmentCountWithNoZeroLengthSegment) {
  const TableCase& c = GetParam();
  // The capture has to exist before build() runs, or a message about a segment left out would be
  // missed.
  LogCapture logs;
  auto segments = OutlinePath::build(c.path(), c.samples, c.name);
  EXPECT_EQ(segments.size(), c.segments);
  EXPECT_TRUE(logs.lines().empty()) << "nothing left out";
  for (size_t i = 0; i < segments.size(); ++i) {
    // kOnEnd is the tracer's own limit, so each segment must be at least that long and not merely
    // longer than zero.
    EXPECT_GE(length(segments[i]), PathTracer::kOnEnd) << "segment " << i;
    if (i > 0) EXPECT_TRUE(same(segments[i].pt1, segments[i - 1].pt2)) << "segment " << i << " is chained";
  }
  // Traced backwards: from the first piece's start along the last piece, back to that start.
  auto pieces = c.path();
  EXPECT_TRUE(same(segments.front().pt1, pieces.front().start()));
  EXPECT_TRUE(same(segments.back().pt2, pieces.front().start()));
  // A point just before the end of the last piece shows which way the trace sets out. For the bat
  // it is about 9 units from the end of the first segment, well inside the limit of 20.
  rt::Point along = pieces.back().at(0.99);
  EXPECT_LT(std::hypot(segments.front().pt2.x - along.x, segments.front().pt2.y - along.y), 20)
      << "the first segment runs back along the last piece";
}

INSTANTIATE_TEST_SUITE_P(LineAnimalGames, Table, ::testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.name); });

// How a single curve is cut, by each game's rule.
struct CutCase {
  const char* name;
  OutlinePiece piece;
  OutlinePath::Samples samples;
  size_t segments;
};

// By chord, the count is the number of whole tens in the distance from start to end, but at least
// one: 95 gives 9, while 10 and 9.9 both give 1. The fixed rule gives five whatever the length,
// and a straight piece stays whole even at a length of about 303.
const CutCase kCuts[] = {
    {"BatChordUnderTenIsOneSegment", curve({0, 0}, {4, 8}, {9.9, 0}), OutlinePath::byChord, 1},
    {"BatChordNinetyFiveIsNineSegments", curve({0, 0}, {40, -60}, {95, 0}), OutlinePath::byChord, 9},
    {"BatChordExactlyTenIsOneSegment", curve({0, 0}, {5, 5}, {10, 0}), OutlinePath::byChord, 1},
    {"CrocodileShortCurveIsFiveSegments", curve({0, 0}, {4, 8}, {9.9, 0}), OutlinePath::fixed, 5},
    {"CrocodileLongCurveIsFiveSegments", curve({0, 0}, {40, -60}, {95, 0}), OutlinePath::fixed, 5},
    {"StraightIsOneSegmentByEitherRule", straight({0, 0}, {300, 40}), OutlinePath::byChord, 1},
};

class Cut : public ::testing::TestWithParam<CutCase> {};

TEST_P(Cut, EndsExactlyOnTheCurvesEndThroughItsPointsAtKOverN) {
  const CutCase& c = GetParam();
  // Two pieces, there and back, so the table is closed; the first piece is traced last.
  std::vector<OutlinePiece> table = {c.piece, straight(c.piece.end(), c.piece.start())};
  auto segments = OutlinePath::build(table, c.samples, "test");
  ASSERT_EQ(segments.size(), c.segments + 1);
  // The piece's segments, back in table order.
  std::vector<LineVo> own(segments.begin() + 1, segments.end());
  std::reverse(own.begin(), own.end());
  EXPECT_TRUE(same(own.front().pt2, c.piece.start()));
  EXPECT_TRUE(same(own.back().pt1, c.piece.end())) << "the last sample is the end point itself";
  // Starts at 1 because point 0 was compared exactly above. For the chord of 95, own[1] must end
  // at Q(1/9), about (9.07, -11.85). A piece of one segment has no inner points and skips the
  // loop.
  for (size_t k = 1; k < own.size(); ++k) {  // each segment reversed: own[k] runs from Q((k + 1) / n) to Q(k / n)
    rt::Point want = c.piece.at(static_cast<double>(k) / static_cast<double>(c.segments));
    EXPECT_NEAR(own[k].pt2.x, want.x, 1e-9);
    EXPECT_NEAR(own[k].pt2.y, want.y, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(OutlinePath, Cut, ::testing::ValuesIn(kCuts),
                         [](const auto& info) { return std::string(info.param.name); });

// The two middle pieces start and end on the same point, one straight and one a curve. Leaving
// them out keeps the chain whole, so just the way out to (100, 0) and the way back remain, with
// one log line for each dropped segment.
TEST(OutlinePath, AZeroLengthSegmentIsLeftOutAndLogged) {
  LogCapture logs;
  std::vector<OutlinePiece> table = {straight({0, 0}, {100, 0}), straight({100, 0}, {100, 0}),
                                     curve({100, 0}, {100, 0}, {100, 0}), straight({100, 0}, {0, 0})};
  auto segments = OutlinePath::build(table, OutlinePath::byChord, "LineTest");
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_TRUE(same(segments[0].pt1, {0, 0}));
  EXPECT_TRUE(same(segments[0].pt2, {100, 0}));
  EXPECT_TRUE(same(segments[1].pt2, {0, 0}));
  auto lines = logs.lines();
  auto skipped = [](const std::string& l) { return l.find("[LineTest] a segment of length 0") != std::string::npos; };
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), skipped), 2);
}

}  // namespace
