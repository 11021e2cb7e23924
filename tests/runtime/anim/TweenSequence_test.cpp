/*
 * Sequences and delayed calls are checked here by stepping the shared engine's time by hand and
 * reading a log of callbacks. A sequence runs its steps in the order they were chained, handing
 * time left over in a frame to the next step, and one handle stands for the whole chain. The tests
 * also cover what ends a chain early: killing it, completing it, or losing the moving property to
 * another tween.
 */
#include "tests/runtime/anim/TweenFixture.h"

using namespace rt;
using rt::testing::Recorder;
using rt::testing::TweenTest;
using Log = std::vector<std::string>;

namespace {

// x to 100, a pause, a call, x back to 0, a call: 250 ms in all.
Tween outAndBack(const std::shared_ptr<DisplayContainer>& b, Recorder& rec) {
  return Tween::sequence(b)
      .to(100, {{"x", 100}}, {.ease = Ease::linear(), .onComplete = rec.note("out")})
      .wait(50)
      .call(rec.note("mid"))
      .to(100, {{"x", 0}}, {.ease = Ease::linear(), .onComplete = rec.note("back")})
      .call(rec.note("end"));
}

}  // namespace

TEST_F(TweenTest, SequenceRunsItsStepsOneAfterAnother) {
  auto b = box();
  Recorder rec;
  Tween seq = outAndBack(b, rec);
  advance(100);
  EXPECT_EQ(b->x(), 100);
  EXPECT_EQ(rec.log, (Log{"out"}));
  // The frame ends at 150 ms, just where the pause does, and the call after it still runs within
  // this frame.
  advance(50);
  EXPECT_EQ(rec.log, (Log{"out", "mid"}));
  // At 200 ms the way back is 50 of its 100 ms along, so x is half-way from 100 to 0.
  advance(50);
  EXPECT_DOUBLE_EQ(b->x(), 50);  // the second move read its start value when it began
  EXPECT_TRUE(seq.active());
  advance(50);
  EXPECT_EQ(b->x(), 0);
  EXPECT_EQ(rec.log, (Log{"out", "mid", "back", "end"}));
  EXPECT_FALSE(seq.active());
  EXPECT_EQ(count(), 0u);
}

TEST_F(TweenTest, OneLongFrameRunsAWholeSequenceInOrder) {
  auto b = box();
  Recorder rec;
  // The returned handle is dropped on purpose: the engine keeps the sequence running without it.
  outAndBack(b, rec);
  advance(10000);
  EXPECT_EQ(b->x(), 0);
  EXPECT_EQ(rec.log, (Log{"out", "mid", "back", "end"}));
}

TEST_F(TweenTest, KillingASequenceWithCompleteRunsItsRemainingSteps) {
  auto b = box();
  Recorder rec;
  Tween seq = outAndBack(b, rec);
  advance(50);
  // Only half of the first move has been played; the rest of the chain is carried out on the spot,
  // callbacks included, with no further advance().
  seq.kill(true);
  EXPECT_EQ(b->x(), 0);
  EXPECT_EQ(rec.log, (Log{"out", "mid", "back", "end"}));

  rec.log.clear();
  // The completed run left x at 0, so 50 ms of the linear first move bring it to 50, where a plain
  // kill() leaves it.
  Tween again = outAndBack(b, rec);
  advance(50);
  again.kill();
  play(500);
  EXPECT_DOUBLE_EQ(b->x(), 50);
  EXPECT_TRUE(rec.log.empty());
}

TEST_F(TweenTest, ATweenTakingOverTheMovingStepDropsTheWholeSequence) {
  auto b = box();
  Recorder rec;
  Tween seq = outAndBack(b, rec);
  advance(50);
  // x is all that the current step moves, so once the new tween starts nothing is left of that
  // step, and the steps behind it go too: no "mid", no "end".
  Tween::to(b, 100, {{"x", -10}});
  play(500);
  EXPECT_FALSE(seq.active());
  EXPECT_EQ(b->x(), -10);
  EXPECT_TRUE(rec.log.empty());
}

TEST_F(TweenTest, SequenceStepTakesOverFromAnotherTween) {
  auto b = box();
  Recorder rec;
  Tween::to(b, 1000, {{"x", 500}, {"y", 100}}, {.ease = Ease::linear(), .onComplete = rec.note("tween")});
  // The step begins at 500 ms and takes x from the longer tween, which keeps y. It ends at 600 ms
  // and the longer one at 1000 ms, hence "step" before "tween".
  Tween::sequence(b).wait(500).to(100, {{"x", 0}}, {.onComplete = rec.note("step")});
  play(1000);
  EXPECT_EQ(b->x(), 0);
  EXPECT_EQ(b->y(), 100);
  EXPECT_EQ(rec.log, (Log{"step", "tween"}));
}

TEST_F(TweenTest, SequenceOfValuesNeedsNoTarget) {
  Recorder rec;
  Tween::sequence()
      .value(0, 1, 100, rt::slot(&Recorder::onValue, &rec), {.ease = Ease::linear()})
      .to(100, {{"x", 1}})  // no target: reported and left out
      .value(1, 0, 100, rt::slot(&Recorder::onValue, &rec), {.ease = Ease::linear(), .delay = 100})
      .call(rec.note("end"));
  // The frames end at 50, 100, 150 and 200 ms. The first value tween reports 0.5 and 1, the frame
  // at 150 ms falls in the delay and reports nothing, and at 200 ms the second reports its start
  // value 1.
  for (int i = 0; i < 4; ++i) advance(50);
  EXPECT_EQ(rec.values, (std::vector<double>{0.5, 1, 1}));  // the second starts as the wait ends
  for (int i = 0; i < 4; ++i) advance(50);
  EXPECT_EQ(rec.values, (std::vector<double>{0.5, 1, 1, 0.5, 0}));
  EXPECT_EQ(rec.log, (Log{"end"}));
}

TEST_F(TweenTest, StepsAddedAfterASequenceEndedAreIgnored) {
  Recorder rec;
  TweenSequence seq = Tween::sequence().call(rec.note("first"));
  // A frame of no length is enough to run a leading call, and with no step behind it the sequence
  // ends there.
  advance(0);
  seq.call(rec.note("late"));
  play(100);
  EXPECT_EQ(rec.log, (Log{"first"}));
}

// --- delayed calls ---

TEST_F(TweenTest, DelayedCallFiresOnceWhenItsTimeIsUp) {
  Recorder rec;
  Tween call = Tween::delayedCall(100, rec.note("call"));
  play(99);
  EXPECT_TRUE(rec.log.empty());
  EXPECT_TRUE(call.active());
  advance(1);
  // Runs well past the due time to show that the call does not repeat.
  play(500);
  EXPECT_EQ(rec.log, (Log{"call"}));
  EXPECT_FALSE(call.active());
}

TEST_F(TweenTest, CancelledDelayedCallNeverFiresUnlessCompleted) {
  Recorder rec;
  Tween cancelled = Tween::delayedCall(100, rec.note("cancelled"));
  Tween completed = Tween::delayedCall(100, rec.note("completed"));
  advance(50);
  cancelled.kill();
  // Both calls are half-way through their wait; completing one fires it immediately instead of at
  // 100 ms.
  completed.kill(true);
  EXPECT_EQ(rec.log, (Log{"completed"}));
  play(200);
  EXPECT_EQ(rec.log, (Log{"completed"}));
  EXPECT_EQ(count(), 0u);
}
