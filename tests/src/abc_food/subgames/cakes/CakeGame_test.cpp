/*
 * Takes a cake game through its steps by sending each current step's COMPLETE directly instead of
 * playing it, and checks static helpers of two steps as plain tables. The game plays a star burst
 * after each step before it moves on, so the tests let time pass between steps; the win follows
 * the fourth burst.
 */
#include "abc_food/subgames/cakes/CakeGame.h"

#include <gtest/gtest.h>

#include "abc_food/subgames/cakes/CakeStep1.h"
#include "abc_food/subgames/cakes/CakeStep3.h"
#include "controller/DailyTaskController.h"
#include "tests/src/subgames/GameFixture.h"
#include "tests/support/TodaysTasks.h"

namespace {

constexpr double kBurstMs = 1000;  // the star burst (24 frames) and then some

class Cake : public GameFixture<CakeGame> {
 protected:
  Cake() : GameFixture("swfs/cake") {}
  void completeStep() { game->getCurStep()->dispatchEvent(rt::Event(rt::Event::COMPLETE)); }
  bool cakeTaskDone() {
    for (const auto& t : DailyTaskController::getInstance().getTaskInfo()) {
      if (t.taskId == DailyTaskController::TASK_MAKE_CAKE) return t.complete;
    }
    // Also the answer when the task is not on today's list, so a test must put it there first.
    return false;
  }
};

struct Counter : rt::Object {
  int n = 0;
  void hit() { ++n; }
};

}  // namespace

TEST_F(Cake, TheGameIsWonOnlyAfterTheBurstThatFollowsStepFourWithTaskOneThousandNineteen) {
  setTodaysTasks({19, 2, 3});
  Counter won;
  game->addEventListener(rt::Event::COMPLETE, rt::slot(&Counter::hit, &won));
  game->onStart();
  for (int step = 1; step <= 4; ++step) {
    EXPECT_EQ(game->currentStep(), step);
    EXPECT_EQ(clip->currentFrame(), step);
    completeStep();
    completeStep();  // a second COMPLETE of the same step is not heard
    h.wait(kBurstMs);
    if (step < 4) EXPECT_EQ(won.n, 0);
  }
  // The step number runs one past the last step once the fourth burst is over.
  EXPECT_EQ(game->currentStep(), 5);
  EXPECT_EQ(won.n, 1);
  EXPECT_TRUE(cakeTaskDone());
}

TEST_F(Cake, ClosingDuringABurstBringsNoNextStepAndNoWin) {
  Counter won;
  game->addEventListener(rt::Event::COMPLETE, rt::slot(&Counter::hit, &won));
  game->onStart();
  completeStep();
  // Five frames is well inside the 24-frame burst; the long wait after closing gives any leftover
  // callback time to show itself.
  h.frames(5);
  game->destroy();
  h.wait(3000);
  EXPECT_EQ(won.n, 0);
  EXPECT_EQ(game->currentStep(), 1);
}

TEST(CakeBaking, TheCountdownShowsOneDigitOfSecondsRoundedUp) {
  struct Case {
    double ms;
    const char* text;
  };
  // 4001 ms still shows 5 because any started second counts, exactly 4000 shows 4, and a negative
  // rest is held at 0.
  for (auto c : {Case{5000, "00:05"}, Case{4001, "00:05"}, Case{4000, "00:04"}, Case{1, "00:01"}, Case{0, "00:00"},
                 Case{-30, "00:00"}})
    EXPECT_EQ(CakeStep3::countdownText(c.ms), c.text) << c.ms;
}

TEST(CakePouring, ZonesAreInclusiveOnXAndStopAboveTheTable) {
  using S = CakeStep1;
  // For milk, x 1071 and 1672 are inside and 1070 is outside, while y 889 is inside and 890 is
  // not.
  EXPECT_TRUE(S::inZone(S::Milk, {1071, 500}));
  EXPECT_TRUE(S::inZone(S::Milk, {1672, 889}));
  EXPECT_FALSE(S::inZone(S::Milk, {1300, 890}));
  EXPECT_FALSE(S::inZone(S::Milk, {1070, 500}));
  EXPECT_TRUE(S::inZone(S::Sugar, {1656, 500}));
  EXPECT_FALSE(S::inZone(S::Flour, {1541, 500}));
}
