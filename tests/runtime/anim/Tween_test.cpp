/*
 * Single tweens are followed here from creation to their end, with time moved by hand through
 * advance() for exact frames and play() for runs of short ones. A tween waits out its delay, reads
 * its start values, moves along its ease and then reports completion. When it starts moving it
 * takes the properties it shares with an older tween of the same object, and the replacement and
 * chaining tests fix when that happens. The last tests cover killing by handle, by target and by
 * receiver.
 */
#include "runtime/anim/Tween.h"

#include <cmath>

#include "tests/runtime/anim/TweenFixture.h"

using namespace rt;
using rt::testing::Recorder;
using rt::testing::TweenTest;

TEST_F(TweenTest, MovesAlongItsEaseAndLandsExactlyBeforeTheCompletion) {
  auto b = box();
  Recorder rec;
  // A value x never takes here, so a completion that did not run would show.
  double xAtCompletion = -1;
  Tween::to(
      b, 300, {{"x", 0.3}, {"alpha", 0}},
      {.ease = Ease::linear(), .onComplete = Slot::of([&](const Slot::Payload&) { xAtCompletion = b->x(); }, &rec)});
  advance(100);
  EXPECT_NEAR(b->x(), 0.1, 1e-12);
  EXPECT_NEAR(b->alpha(), 2.0 / 3, 1e-12);
  play(200);  // frames of 1000/60 ms do not sum to 200 exactly
  // Compared exactly, unlike the values on the way: whatever rounding the summed frames leave, the
  // tween must land on the end values it was given, and do so before its completion runs.
  EXPECT_EQ(b->x(), 0.3);
  EXPECT_EQ(b->alpha(), 0);
  EXPECT_EQ(xAtCompletion, 0.3);
  EXPECT_EQ(count(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsQuadraticOut) {
  auto b = box();
  Tween::to(b, 500, {{"x", 100}});
  advance(250);
  // Half the time gives 1 - 0.5^2 = 0.75 of the way.
  EXPECT_DOUBLE_EQ(b->x(), 75);
}

TEST_F(TweenTest, StartValuesAreReadWhenTheDelayEnds) {
  auto b = box();
  Tween::to(b, 100, {{"x", 100}}, {.ease = Ease::linear(), .delay = 200});
  advance(150);
  EXPECT_EQ(b->x(), 0);  // untouched while waiting
  // Moved during the delay, so the tween must start from 50 and not from the 0 that x had when the
  // tween was made.
  b->setX(50);
  advance(100);  // the delay ends 50 ms into this frame
  // The frame ends at 250 ms, 50 ms into the 100 ms move: half-way from 50 to 100.
  EXPECT_DOUBLE_EQ(b->x(), 75);
}

TEST_F(TweenTest, FromJumpsToTheGivenValuesAndReturns) {
  auto b = box();
  b->setAlpha(0.8);
  // The current 0.8 becomes the value to return to; alpha jumps to 0 as the delay ends, then is at
  // 0.4 half-way back.
  Tween::from(b, 200, {{"alpha", 0}}, {.ease = Ease::linear(), .delay = 100});
  advance(100);
  EXPECT_DOUBLE_EQ(b->alpha(), 0);
  advance(100);
  EXPECT_DOUBLE_EQ(b->alpha(), 0.4);
  advance(100);
  EXPECT_EQ(b->alpha(), 0.8);
}

TEST_F(TweenTest, CompletionsRunInTheOrderTheTweensEnd) {
  auto b = box();
  Recorder rec;
  Tween::to(b, 300, {{"x", 1}}, {.onComplete = rec.note("x done")});
  Tween::to(b, 100, {{"y", 1}}, {.delay = 100, .onComplete = rec.note("y done")});
  Tween::delayedCall(250, rec.note("call"));
  Tween::to(b, 0, {{"alpha", 0}}, {.onComplete = rec.note("alpha done")});
  // A tween of 0 ms still needs a frame to finish, but one of no length will do.
  advance(0);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"alpha done"}));
  // The ends fall at 200, 250 and 300 ms, so the log follows time and not the order in which the
  // tweens were made.
  play(300);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"alpha done", "y done", "call", "x done"}));
}

TEST_F(TweenTest, UpdatesPassTheEasedProgressAndValues) {
  auto b = box();
  Recorder rec;
  // onUpdate receives the eased progress, 0.5 and then 1, not the values 5 and 10 that x takes.
  Tween::to(b, 200, {{"x", 10}}, {.ease = Ease::linear(), .onUpdate = rt::slot(&Recorder::onValue, &rec)});
  Tween::value(10, 20, 200, rt::slot(&Recorder::onValue, &rec), {.ease = Ease::linear(), .delay = 200});
  double last = 0;
  // A bare lambda names no receiver, so the recorder is passed separately.
  Tween::value(
      0, 1, 100, [&last](double v) { last = v; }, &rec);
  advance(100);
  advance(100);
  advance(100);
  advance(100);
  EXPECT_EQ(rec.values, (std::vector<double>{0.5, 1, 10, 15, 20}));  // 10: the value tween starts as its delay ends
  EXPECT_EQ(last, 1);
}

TEST_F(TweenTest, UnknownPropertiesAndBadNumbersAreLeftOut) {
  auto b = box();
  Recorder rec;
  // One unusable property does not spoil the tween: x still moves and the completion still runs
  // once.
  Tween::to(b, 100, {{"x", 10}, {"nosuch", 1}, {"y", NAN}}, {.onComplete = rec.note("done")});
  Tween::to(b, NAN, {{"scaleX", 2}});  // counts as 0 ms
  // A null target yields an inactive handle, not a crash.
  EXPECT_FALSE(Tween::to(nullptr, 100, {{"x", 1}}).active());
  play(100);
  EXPECT_EQ(b->x(), 10);
  EXPECT_EQ(b->y(), 0);
  EXPECT_EQ(b->scaleX(), 2);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"done"}));
}

// --- the replacement rule ---

TEST_F(TweenTest, LaterTweenTakesOverOnlyTheSharedProperties) {
  auto b = box();
  Recorder rec;
  Tween::to(b, 400, {{"x", 100}, {"y", 100}}, {.ease = Ease::linear(), .onComplete = rec.note("first")});
  advance(100);
  Tween::to(b, 100, {{"x", -100}}, {.ease = Ease::linear(), .onComplete = rec.note("second")});
  // After the first 100 ms both x and y are at 25. In this frame the second tween covers its whole
  // length from 25 to -100, while the first only carries y on to 50.
  advance(100);  // the second starts: x from 25 towards -100 is moved by it alone
  EXPECT_DOUBLE_EQ(b->x(), -100);
  EXPECT_DOUBLE_EQ(b->y(), 50);
  // The first tween reaches its end at 400 ms with y alone; x must stay at -100 and not jump to
  // the 100 it was first sent to.
  advance(200);
  EXPECT_DOUBLE_EQ(b->x(), -100);
  EXPECT_EQ(b->y(), 100);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"second", "first"}));
}

TEST_F(TweenTest, FullTakeoverDropsTheOldTweenAndItsCompletion) {
  auto b = box();
  Recorder rec;
  Tween first = Tween::to(b, 400, {{"x", 100}}, {.onComplete = rec.note("first")});
  // The takeover comes when the delay ends, not when the tween is made: the first is still active
  // at 199 ms and gone at 200 ms.
  Tween::to(b, 400, {{"x", 0}}, {.delay = 200, .onComplete = rec.note("second")});
  advance(199);
  EXPECT_TRUE(first.active());
  advance(1);
  EXPECT_FALSE(first.active());
  // Only the second tween is left; the first lost its single property and was dropped without
  // running its completion.
  EXPECT_EQ(count(), 1u);
  play(1000);
  EXPECT_EQ(b->x(), 0);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"second"}));
}

TEST_F(TweenTest, WaitingTweensDoNotTakeOverBeforeTheyMove) {
  auto b = box();
  Recorder rec;
  Tween::to(b, 100, {{"x", 100}}, {.onComplete = rec.note("moving")});
  Tween::to(b, 100, {{"x", 0}}, {.delay = 500, .onComplete = rec.note("later")});
  // Stops at 100 ms, while the later tween is still waiting, so the first must have finished
  // undisturbed.
  play(100);
  EXPECT_EQ(b->x(), 100);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"moving"}));
}

// Tweens chained in advance by their delays each run in turn, whichever was made first.
class ChainedTween : public TweenTest, public ::testing::WithParamInterface<bool> {};

// A ends and B starts at the same 500 ms mark. A has to land and complete before B takes x over,
// or its completion would be lost and B would not start from 100; the parameter swaps the creation
// order to show that it does not matter.
TEST_P(ChainedTween, EachTakesOverWhenThePreviousEnds) {
  const bool laterMadeFirst = GetParam();
  auto b = box();
  Recorder rec;
  auto makeA = [&] { Tween::to(b, 500, {{"x", 100}}, {.onComplete = rec.note("A")}); };
  auto makeB = [&] {
    Tween::to(b, 500, {{"x", 0}}, {.ease = Ease::linear(), .delay = 500, .onComplete = rec.note("B")});
  };
  if (laterMadeFirst) {
    makeB();
    makeA();
  } else {
    makeA();
    makeB();
  }
  // Ends together with A and is made after it, so "C" follows "A" in both variants.
  Tween::to(b, 500, {{"alpha", 0}}, {.onComplete = rec.note("C")});
  play(500);
  EXPECT_EQ(b->x(), 100);
  EXPECT_EQ(b->alpha(), 0);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"A", "C"}));
  play(250);
  EXPECT_NEAR(b->x(), 50, 1e-9);  // B started from A's landed 100
  play(250);
  EXPECT_EQ(b->x(), 0);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"A", "C", "B"}));
}

INSTANTIATE_TEST_SUITE_P(MadeInEitherOrder, ChainedTween, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "LaterMadeFirst" : "InOrder"; });

// --- killing ---

TEST_F(TweenTest, KillStopsWhereItIsWithoutCallbacks) {
  auto b = box();
  Recorder rec;
  Tween h = Tween::to(b, 200, {{"x", 100}}, {.ease = Ease::linear(), .onComplete = rec.note("done")});
  advance(100);
  h.kill();
  h.kill();  // twice is harmless
  play(500);
  EXPECT_EQ(b->x(), 50);
  EXPECT_TRUE(rec.log.empty());
  EXPECT_FALSE(h.active());
  Tween().kill();  // an empty handle too
}

TEST_F(TweenTest, KillTweensOfCompletingSetsEndValuesAndRunsCompletions) {
  auto b = box();
  auto other = box("other");
  Recorder rec;
  Tween::to(b, 200, {{"x", 100}}, {.onComplete = rec.note("x")});
  Tween::to(b, 200, {{"y", 100}}, {.delay = 1000, .onComplete = rec.note("y")});  // not started yet
  Tween::from(b, 200, {{"alpha", 0}}, {.delay = 1000, .onComplete = rec.note("alpha")});
  Tween::to(other, 200, {{"x", 100}});
  advance(50);
  // Completes started and waiting tweens alike: y goes straight to 100 although its delay had
  // hardly begun. The completions run in the order the tweens were made.
  Tween::killTweensOf(b, true);
  EXPECT_EQ(b->x(), 100);
  EXPECT_EQ(b->y(), 100);
  EXPECT_EQ(b->alpha(), 1);  // a from-tween that never started leaves the value as it is
  EXPECT_EQ(rec.log, (std::vector<std::string>{"x", "y", "alpha"}));
  EXPECT_FALSE(Tween::isTweening(b));
  // The query takes a raw pointer as well as a shared one; the tween of the other box must have
  // been left alone.
  EXPECT_TRUE(Tween::isTweening(other.get()));
  EXPECT_EQ(count(), 1u);
}

TEST_F(TweenTest, KillTweensOfAReceiverStopsItsValueTweensAndCalls) {
  Recorder rec, other;
  Tween::value(0, 1, 100, rt::slot(&Recorder::onValue, &rec));
  Tween::delayedCall(100, rec.note("call"));
  Tween::delayedCall(100, other.note("other"));
  // Value tweens and delayed calls have no target here, so they are found by the receiver of their
  // slot; the call that logs to the other recorder goes on.
  Tween::killTweensOf(&rec);
  play(200);
  EXPECT_TRUE(rec.values.empty());
  EXPECT_TRUE(rec.log.empty());
  EXPECT_EQ(other.log, (std::vector<std::string>{"other"}));
}
