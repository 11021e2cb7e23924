#include "vo/LineVo.h"

#include <algorithm>

LineVo::LineVo(rt::Point p1, rt::Point p2) : pt1(p1), pt2(p2) {
  if (std::abs(p2.x - p1.x) < kVerticalDx) {
    b = p1.x;
  } else {
    k = (p2.y - p1.y) / (p2.x - p1.x);
    b = p1.y - k * p1.x;
  }
  minX = std::min(p1.x, p2.x);
  maxX = std::max(p1.x, p2.x);
  minY = std::min(p1.y, p2.y);
  maxY = std::max(p1.y, p2.y);
}

bool LineVo::isContainPt(rt::Point p) const {
  // A line through the point and an end point: through pt2 when the point is so close to pt1 that the
  // slope through pt1 would mean nothing.
  bool nearPt1 = std::hypot(p.x - pt1.x, p.y - pt1.y) < kNearPt1;
  LineVo test(p, nearPt1 ? pt2 : pt1);
  if (isVertical() || test.isVertical()) {
    return isVertical() && test.isVertical() && std::abs(test.b - b) < kSameLine;
  }
  return std::abs(test.b - b) < kSameLine && std::abs(test.k - k) < kSameLine;
}

rt::Point LineVo::getMappingPoint(rt::Point p) const {
  if (isContainPt(p)) return p;
  if (isVertical()) return {pt1.x, p.y};
  double k2 = k * k + 1;
  return {(k * p.y + p.x - k * b) / k2, (k * k * p.y + k * p.x + b) / k2};
}
