#pragma once
#include <cmath>
#include <limits>
#include <memory>

#include "runtime/display/Geometry.h"

// A straight segment in slope form, the geometry of the tracing games: y = k x + b, or, for a vertical
// segment (end points' x closer than 0.0001), x = b with k not a number. The projection of a point onto the
// segment's unbounded line is not limited to the segment; callers compare its distances to the end points.
class LineVo {
 public:
  static constexpr double kVerticalDx = 0.0001;  // end points' x closer than this: vertical
  static constexpr double kSameLine = 0.001;     // k and b closer than this: the same line
  static constexpr double kNearPt1 = 1;          // a point this close to pt1 is tested against pt2

  LineVo(rt::Point p1, rt::Point p2);

  bool isVertical() const { return std::isnan(k); }
  // Whether the point lies on the segment's unbounded line.
  bool isContainPt(rt::Point p) const;
  // The point itself when on the line, else the foot of the perpendicular from it to the line.
  rt::Point getMappingPoint(rt::Point p) const;
  std::unique_ptr<LineVo> clone() const { return std::make_unique<LineVo>(pt1, pt2); }

  rt::Point pt1, pt2;
  double k = std::numeric_limits<double>::quiet_NaN();
  double b = 0;
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
};
