/*
 * Checks the straight-line mover of the cards. CardMove::toward turns two points and a speed into
 * a velocity and a distance, and each step moves the object by velocity times dt and takes speed
 * times dt off the distance.
 */
#include "abc_animals/subgames/fanpai/CardMove.h"

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/display/Shape.h"

namespace {

struct MoveCase {
  const char* name;
  rt::Point from, to;
  double distance, vx, vy;
};

class CardMoves : public ::testing::TestWithParam<MoveCase> {};

// Velocity along the way at 1 px per ms, the way's length as distance; a way of zero length is no move.
TEST_P(CardMoves, HeadAlongTheWayAtTheSpeed) {
  const MoveCase& c = GetParam();
  CardMove move = CardMove::toward(c.from, c.to, 1);
  EXPECT_NEAR(move.distance, c.distance, 1e-9);
  EXPECT_NEAR(move.vx, c.vx, 1e-9);
  EXPECT_NEAR(move.vy, c.vy, 1e-9);
  EXPECT_EQ(move.arrived(), c.distance == 0);
  rt::Shape card;
  card.setPosition(c.from.x, c.from.y);
  // UpLeft goes (-300, -400), length 500, so 16 ms at (-0.6, -0.8) take it from (100, 100) to
  // (90.4, 87.2). A zero length must not be divided by, or the position would turn into NaN.
  move.step(card, 16);
  EXPECT_TRUE(std::isfinite(card.x()) && std::isfinite(card.y()));
  EXPECT_NEAR(card.x(), c.from.x + 16 * c.vx, 1e-9);
  EXPECT_NEAR(card.y(), c.from.y + 16 * c.vy, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Ways, CardMoves,
                         ::testing::Values(MoveCase{"Right", {0, 0}, {300, 0}, 300, 1, 0},
                                           MoveCase{"UpLeft", {100, 100}, {-200, -300}, 500, -0.6, -0.8},
                                           MoveCase{"ZeroLength", {1175, 840}, {1175, 840}, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CardMove, TheDistanceShrinksBySpeedTimesDtUntilItHasArrived) {
  CardMove move = CardMove::toward({0, 0}, {0, 40}, 1);
  rt::Shape card;
  move.step(card, 17);
  move.step(card, 17);
  EXPECT_FALSE(move.arrived());
  // 40 - 17 - 17 leaves 6, not there yet; the third step makes it -11, and arrival means zero or
  // less.
  move.step(card, 17);
  EXPECT_TRUE(move.arrived());
  EXPECT_NEAR(move.distance, -11, 1e-9);
  EXPECT_NEAR(card.y(), 51, 1e-9) << "the mover overshoots; the game puts a returning card on its target";
}

}  // namespace
