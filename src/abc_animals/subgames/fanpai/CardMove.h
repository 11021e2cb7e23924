#pragma once
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Geometry.h"

// A straight move of a card at a constant speed towards a target: the velocity points along the line from
// where the card stands to the target, and `distance` is what is left of that line. step() moves the card by
// velocity x dt and shortens the distance by speed x dt; the move has arrived once the distance is 0 or less.
// A way of zero length (the target is where the card stands) has no velocity and has arrived at once, so a
// position never becomes NaN.
struct CardMove {
  rt::Point target;
  double distance = 0;
  double vx = 0;
  double vy = 0;
  double speed = 0;

  static CardMove toward(rt::Point from, rt::Point to, double speed);
  bool arrived() const { return distance <= 0; }
  void step(rt::DisplayObject& card, double dt);
};
