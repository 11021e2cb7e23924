#pragma once
#include "abc_food/subgames/linegames/FollowLineVo.h"

// An arc trace segment: the outline runs along the circle of `radius` around `centerPt`, clockwise on screen
// (toward growing angles) when `isClock`; the game sets these three right after construction. The first and
// end points lie on or near the circle.
//
// isFollowed refuses a move (false, nothing changes) when the segment is complete, when the finger's distance
// from the centre differs from the radius by more than kRadiusTolerance, or when the finger's angle lies
// behind the progress point or more than LIMIT degrees ahead of it. A finger that has passed the end by less
// than LIMIT degrees (or across the +-180 degree line, by the angle being more than kAcrossLine ahead of it)
// completes the segment, and the step becomes what remains to the end. An accepted move draws a polyline
// along the circle from the progress point in steps of one degree (the last one shortened), leaves the
// progress point on the circle at the new angle (so the first move snaps it onto the circle), and turns the
// arrow to that angle + 90 degrees (the tangent of a clockwise arc; the same formula either way). A step of
// exactly 0 is accepted and advances nothing.
class FollowCircleLineVo : public FollowLineVo {
 public:
  static constexpr double LIMIT = 70;               // the largest advance per move, degrees
  static constexpr double kRadiusTolerance = 80;    // px
  static constexpr double kAcrossLine = 340;        // degrees
  static constexpr double kVertexStep = 1;          // degrees between vertices of the drawn arc

  using FollowLineVo::FollowLineVo;

  bool isFollowed(rt::Graphics& g, rt::Point finger, rt::DisplayObject& arrow) override;

  rt::Point centerPt;
  double radius = 0;
  bool isClock = true;
};
