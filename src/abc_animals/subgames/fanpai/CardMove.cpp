/*
 * Works out direction and speed once per move, so that each step is only an addition and can
 * overshoot the target by part of a tick.
 */
#include "abc_animals/subgames/fanpai/CardMove.h"

#include <cmath>

CardMove CardMove::toward(rt::Point from, rt::Point to, double speed) {
  CardMove move{.target = to, .speed = speed};
  double dx = to.x - from.x, dy = to.y - from.y;
  double length = std::hypot(dx, dy);
  // The negated test also catches a NaN length, which `length <= 0` would let through.
  if (!(length > 0) || !std::isfinite(length)) return move;
  move.distance = length;
  move.vx = dx / length * speed;
  move.vy = dy / length * speed;
  return move;
}

void CardMove::step(rt::DisplayObject& card, double dt) {
  card.setPosition(card.x() + vx * dt, card.y() + vy * dt);
  distance -= speed * dt;
}
