/*
 * Turns a constant table into the segment queue that LineGame works through, in table order. Each
 * entry ends where the next begins and the last ends at the first one's start, so the arrow passes
 * from segment to segment without a jump.
 */
#include "abc_food/subgames/linegames/LineIceCream.h"

#include <array>

#include "abc_food/subgames/linegames/FollowCircleLineVo.h"

namespace {

// The outline in the picture's coordinates (the package draws its guide from the same table); arcs clockwise.
struct Segment {
  // When false, `centre` and `radius` are left at zero and not read.
  bool arc;
  rt::Point from, to, centre;
  double radius;
};
constexpr std::array<Segment, 6> kOutline = {{
    {true, {-387.25, -421.8}, {-227, -2.65}, {-383, -184.7}, 244},
    {false, {-227, -2.65}, {-360.25, 472.45}, {}, 0},
    {false, {-360.25, 472.45}, {-383.25, 485.45}, {}, 0},
    {false, {-383.25, 485.45}, {-420.25, 452.45}, {}, 0},
    {false, {-420.25, 452.45}, {-537.3, 1.35}, {}, 0},
    {true, {-537.3, 1.35}, {-387.25, -421.8}, {-383, -184.7}, 240},
}};

}  // namespace

LineIceCream::LineIceCream(std::shared_ptr<rt::MovieClip> view) : LineGame(std::move(view)) {
  lineId = 1;
  word = WORD;
  lineColor = COLOR;
  for (const Segment& s : kOutline) {
    if (!s.arc) {
      dots.push_back(std::make_shared<FollowLineVo>(s.from, s.to));
      continue;
    }
    // The second arc runs from about 130 to -91 degrees, across the +-180 line.
    auto arc = std::make_shared<FollowCircleLineVo>(s.from, s.to);
    arc->centerPt = s.centre;
    arc->radius = s.radius;
    arc->isClock = true;
    dots.push_back(arc);
  }
}
