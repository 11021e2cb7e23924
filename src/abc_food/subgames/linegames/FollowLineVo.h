#pragma once
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Graphics.h"

// A straight trace segment of the outline games, in the coordinates of the picture that holds the outline
// (angles as on screen: y downward, a growing angle turns clockwise).
//
// isFollowed(g, finger, arrow) takes one move of the finger. It is refused (false, nothing changes) when the
// segment is complete or the finger lies more than LIMIT degrees off the segment's direction as seen from
// the progress point `startPoint`; a finger exactly on the progress point is accepted (it has no direction).
// An accepted move draws on g (move to the old progress point, line to the new one), moves the progress point
// forward along the segment by the finger's whole distance from it (whatever its side offset), and turns the
// arrow to the segment's direction. A move that reaches or passes the end completes the segment; the
// progress point then lies exactly on the end point.
class FollowLineVo {
 public:
  static constexpr double LIMIT = 80;  // degrees

  FollowLineVo(rt::Point first, rt::Point end);
  virtual ~FollowLineVo() = default;

  virtual bool isFollowed(rt::Graphics& g, rt::Point finger, rt::DisplayObject& arrow);

  rt::Point startPoint;
  rt::Point targetPt;
  bool isComplete = false;
};
