#include "tests/runtime/anim/TweenFixture.h"

using namespace rt;
using rt::testing::Recorder;
using rt::testing::TweenTest;
using Log = std::vector<std::string>;

namespace {

// A receiver whose calls are counted outside it, so the count can be read after it is gone.
struct Watcher : Object {
  explicit Watcher(std::shared_ptr<int> c) : calls(std::move(c)) {}
  void onDone() { ++*calls; }
  void onValue(double) { ++*calls; }
  std::shared_ptr<int> calls;
};

}  // namespace

TEST_F(TweenTest, DestroyedTargetDropsItsTweensWithoutCalling) {
  auto b = box();
  Recorder rec;
  Tween::to(b, 200, {{"x", 100}}, {.onComplete = rec.note("done"), .onUpdate = rec.note("update")});
  Tween::sequence(b).wait(50).call(rec.note("seq"));
  Tween::to(b, 200, {{"y", 100}}, {.delay = 500, .onComplete = rec.note("delayed")});
  advance(10);
  rec.log.clear();
  b.reset();
  EXPECT_EQ(count(), 0u);
  play(1000);
  EXPECT_TRUE(rec.log.empty());
}

TEST_F(TweenTest, TargetDestroyedByAnUpdateStopsTheFrameForItsTweens) {
  auto b = box();
  Recorder rec;
  Tween::to(b, 100, {{"x", 100}},
            {.onComplete = rec.note("x done"), .onUpdate = Slot::of([&b](const Slot::Payload&) { b.reset(); }, &rec)});
  Tween::to(b, 100, {{"y", 100}}, {.onComplete = rec.note("y done")});
  advance(100);
  EXPECT_TRUE(rec.log.empty());
  EXPECT_EQ(count(), 0u);
}

TEST_F(TweenTest, CompletionWhoseReceiverIsGoneIsSkipped) {
  auto b = box();
  auto calls = std::make_shared<int>(0);
  auto watcher = std::make_shared<Watcher>(calls);
  Tween::to(b, 100, {{"x", 100}}, {.onComplete = rt::slot(&Watcher::onDone, watcher.get())});
  Tween::delayedCall(100, rt::slot(&Watcher::onDone, watcher.get()));
  Tween::value(0, 1, 100, rt::slot(&Watcher::onValue, watcher.get()));
  advance(50);
  EXPECT_EQ(*calls, 1);  // the value tween's first update
  watcher.reset();
  EXPECT_EQ(count(), 1u);  // the tween of the box goes on; the call and the value tween belonged to the watcher
  advance(50);
  EXPECT_EQ(b->x(), 100);
  EXPECT_EQ(*calls, 1);
  EXPECT_EQ(count(), 0u);
}

TEST_F(TweenTest, CompletionCanStartTheNextTweenOfTheSameObject) {
  auto b = box();
  Recorder rec;
  int legs = 0;
  // Back and forth three times, each leg started by the previous leg's completion.
  std::function<void()> leg = [&] {
    if (legs++ == 3) return;
    Tween::to(b, 100, {{"x", legs % 2 ? 100.0 : 0.0}},
              {.ease = Ease::linear(), .onComplete = Slot::of([&](const Slot::Payload&) { leg(); }, &rec)});
  };
  leg();
  advance(100);
  EXPECT_EQ(b->x(), 100);
  advance(50);
  EXPECT_DOUBLE_EQ(b->x(), 50);  // the new tween moved first in the frame after it was made
  play(300);
  EXPECT_EQ(b->x(), 100);
  EXPECT_EQ(legs, 4);
  EXPECT_EQ(count(), 0u);
}

TEST_F(TweenTest, CallbacksMayKillTweensOfTheirOwnTarget) {
  auto b = box();
  auto c = box("c");
  Recorder rec;
  Tween::to(b, 100, {{"x", 100}},
            {.onComplete = Slot::of(
                 [&](const Slot::Payload&) {
                   Tween::killTweensOf(b);
                   rec.log.push_back("x");
                 },
                 &rec)});
  Tween::to(b, 100, {{"y", 100}}, {.ease = Ease::linear(), .onComplete = rec.note("y")});
  // A tween that completes itself from its first update.
  Tween self;
  self = Tween::to(c, 100, {{"alpha", 0}},
                   {.ease = Ease::linear(),
                    .onComplete = rec.note("alpha"),
                    .onUpdate = Slot::of([&](const Slot::Payload&) { self.kill(true); }, &rec)});
  advance(50);
  EXPECT_EQ(c->alpha(), 0);
  EXPECT_EQ(rec.log, (Log{"alpha"}));
  advance(50);
  EXPECT_EQ(b->x(), 100);
  EXPECT_DOUBLE_EQ(b->y(), 50);  // killed before its turn in this frame
  EXPECT_EQ(rec.log, (Log{"alpha", "x"}));
  EXPECT_EQ(count(), 0u);
}

TEST_F(TweenTest, CompletingOneTweenFromAnotherJumpsItToTheEnd) {
  auto b = box();
  Recorder rec;
  Tween slow = Tween::to(b, 1000, {{"y", 100}}, {.onComplete = rec.note("slow")});
  Tween::to(b, 100, {{"x", 100}}, {.onComplete = Slot::of([&](const Slot::Payload&) { slow.kill(true); }, &rec)});
  Tween::to(b, 100, {{"alpha", 0}},
            {.onComplete = Slot::of(
                 [](const Slot::Payload&) {
                   TweenEngine::instance().advance(1000);  // reported and ignored
                 },
                 &rec)});
  advance(100);
  EXPECT_EQ(b->y(), 100);
  EXPECT_EQ(rec.log, (Log{"slow"}));
}

TEST_F(TweenTest, ClearDuringAdvanceStopsEverything) {
  auto b = box();
  Recorder rec;
  Tween::delayedCall(100, Slot::of([](const Slot::Payload&) { TweenEngine::instance().clear(); }, &rec));
  Tween::to(b, 100, {{"x", 100}}, {.onComplete = rec.note("x")});
  advance(100);
  EXPECT_TRUE(rec.log.empty());
  EXPECT_EQ(count(), 0u);
}
