/*
 * Steps clips from a fixture package through their frames and checks what the playhead does to
 * children, tweened values, labels, frame actions and scripts. A test gets a new stage, puts
 * symbols on it with make, and moves the clips there with tick, which runs one timeline step per
 * count. The first step after make shows frame 1 of a playing clip, so four ticks leave Main on
 * frame 4. Goto calls need no tick: the target frame's children and actions are in place when they
 * return.
 */
#include "runtime/display/MovieClip.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "tests/runtime/assets/TestPackages.h"

using namespace rt;

namespace {

// The fixture package "timeline": Main has 10 frames and layers bg, spinner (tweened 1..5), late (frames
// 4..7), swap (Box on 1..5, Label from 6), card (a stopped Card told to show frames 3, then 2 from 7),
// ease (easeOut tween 1..5) and rabbit.
class MovieClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    package = testpkg::loadFixture("timeline");
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use package
    // without checking it.
    ASSERT_TRUE(package);
    stage = std::make_shared<Stage>(800, 600);
  }

  // Records a failure and returns null when the symbol does not create a MovieClip. Otherwise the
  // clip is already on the stage, where tick can reach it.
  MovieClipPtr make(const std::string& symbol) {
    auto clip = std::dynamic_pointer_cast<MovieClip>(package->create(symbol));
    EXPECT_TRUE(clip) << symbol;
    if (clip) stage->addChild(clip);
    return clip;
  }
  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) MovieClip::advanceTimelines(*stage);
  }
  template <class T = MovieClip>
  static std::shared_ptr<T> child(const MovieClipPtr& clip, const char* name) {
    return clip->getChild<T>(name);
  }
  static std::vector<std::string> childNames(const DisplayContainer& c) {
    std::vector<std::string> names;
    for (auto& k : c.children()) names.push_back(k->name());
    return names;
  }

  PackagePtr package;
  std::shared_ptr<Stage> stage;
};

TEST_F(MovieClipTest, FrameOneChildrenExistRightAfterConstruction) {
  auto main = make("Main");
  EXPECT_EQ(main->totalFrames(), 10);
  // Names come in child order, bottom layer first. "late" is missing because its span starts at
  // frame 4.
  EXPECT_EQ(childNames(*main), (std::vector<std::string>{"bg", "spinner", "swap", "card", "ease", "rabbit"}));
  auto rabbit = main->getChildByName("rabbit");
  EXPECT_EQ(rabbit->x(), 300);
  EXPECT_EQ(rabbit->scaleX(), 2);
  EXPECT_EQ(rabbit->alpha(), 0.5);
  EXPECT_EQ(rabbit->symbolName(), "Rabbit");
  EXPECT_TRUE(rabbit->timelineDriven());
}

TEST_F(MovieClipTest, PlacementKeepsOneObjectOverItsSpanAndIsRebuiltAfter) {
  auto main = make("Main");
  auto spinner = main->getChildByName("spinner");
  std::shared_ptr<DisplayObject> late;
  for (int frame = 1; frame <= 10; ++frame) {
    // Frame 1 needs no tick. For frame 2 this tick only shows frame 1, and the loop below adds the
    // one that moves on; later frames take one tick each.
    if (frame > 1 || main->currentFrame() != 1) tick();
    while (main->currentFrame() != frame) tick();
    EXPECT_EQ(main->getChildByName("spinner"), spinner) << "frame " << frame;
    auto nowLate = main->getChildByName("late");
    EXPECT_EQ(nowLate != nullptr, frame >= 4 && frame <= 7) << "frame " << frame;
    if (frame == 4) late = nowLate;
    if (nowLate) EXPECT_EQ(nowLate, late) << "frame " << frame;
  }
  // Frame 10 is past the span, so this enters it afresh. The local pointer still holds the old
  // object, so a new one cannot reuse its address and compare equal by chance.
  main->gotoAndStop(4);
  ASSERT_TRUE(main->getChildByName("late"));
  EXPECT_NE(main->getChildByName("late"), late);  // a new span, a new object
}

TEST_F(MovieClipTest, GotoBuildsTheTargetFrameAtOnce) {
  auto main = make("Main");
  // Jumps over frame 4, where "late" starts; the target frame is built from the spans that cover
  // it, not from the frames passed on the way.
  main->gotoAndStop(6);
  EXPECT_FALSE(main->isPlaying());
  EXPECT_TRUE(main->getChildByName("late"));
  EXPECT_TRUE(std::dynamic_pointer_cast<TextField>(main->getChildByName("swap")));  // swapped to Label
  EXPECT_EQ(childNames(*main), (std::vector<std::string>{"bg", "spinner", "late", "swap", "card", "ease", "rabbit"}));
  main->gotoAndStop("end");
  EXPECT_EQ(main->currentFrame(), 10);
  EXPECT_FALSE(main->getChildByName("late"));
  EXPECT_EQ(main->getChildByName("swap")->symbolName(), "Label");
}

TEST_F(MovieClipTest, NewChildClipsStartAtOneAndStayingOnesKeepTheirPlayhead) {
  auto main = make("Main");
  tick(4);  // frame 1 shown once, then 2, 3, 4
  ASSERT_EQ(main->currentFrame(), 4);
  auto spinner = child(main, "spinner");
  auto late = child(main, "late");
  ASSERT_TRUE(late);
  // Placed since frame 1, the spinner has advanced in step with its parent, while "late" has only
  // just appeared.
  EXPECT_EQ(spinner->currentFrame(), 4);
  EXPECT_EQ(late->currentFrame(), 1);
  EXPECT_TRUE(late->isPlaying());
  tick();
  EXPECT_EQ(spinner->currentFrame(), 5);
  EXPECT_EQ(late->currentFrame(), 2);

  main->gotoAndStop(2);  // spinner stays placed: its playhead is its own
  EXPECT_EQ(child(main, "spinner"), spinner);
  EXPECT_EQ(spinner->currentFrame(), 5);
}

TEST_F(MovieClipTest, KeysTweenLinearlyOrEaseOut) {
  auto main = make("Main");
  main->gotoAndStop(3);
  auto spinner = main->getChildByName("spinner");
  // Frame 3 is halfway between the keys on 1 and 5: (3 - 1) / (5 - 1) = 0.5, and half of the final
  // 100 is 50.
  EXPECT_DOUBLE_EQ(spinner->x(), 50);
  EXPECT_DOUBLE_EQ(spinner->y(), 20);
  auto ease = main->getChildByName("ease");
  EXPECT_DOUBLE_EQ(ease->x(), 75);  // 1 - (1 - 0.5)^2
  // The eased progress 0.75 applies to each tweened property: 0.75 of 90 is 67.5.
  EXPECT_DOUBLE_EQ(ease->rotation(), 67.5);
  main->gotoAndStop(8);  // past the last key: its values hold
  EXPECT_DOUBLE_EQ(spinner->x(), 100);
  EXPECT_DOUBLE_EQ(main->getChildByName("swap")->x(), 5);  // a swap keeps the layer's keyed values
}

TEST_F(MovieClipTest, CodeSetTransformStopsTimelineTransforms) {
  auto main = make("Main");
  auto spinner = main->getChildByName("spinner");
  auto ease = main->getChildByName("ease");
  spinner->setX(7);
  // A write through setProperty counts as set by code just like a setter call. The tween would
  // otherwise have brought x to 75 at frame 3.
  ease->setProperty("alpha", 0.25);
  main->gotoAndStop(3);
  EXPECT_EQ(spinner->x(), 7);
  EXPECT_EQ(spinner->y(), 0);  // every keyed property stops, not only the one code set
  EXPECT_EQ(ease->x(), 0);
  EXPECT_EQ(main->getChildByName("spinner"), spinner);  // still placed
}

TEST_F(MovieClipTest, CodeAddedChildrenSurviveFrameChangesOnTop) {
  auto main = make("Main");
  auto mine = std::make_shared<MovieClip>();
  mine->setName("mine");
  main->addChild(mine);
  tick(4);  // "late" starts under the code-added child
  EXPECT_EQ(main->getChildAt(main->numChildren() - 1), mine);
  // "late" takes its layer's place, above bg and spinner, and does not go to the end of the list.
  EXPECT_EQ(main->getChildIndex(main->getChildByName("late").get()), 2);
  main->gotoAndStop(10);
  main->gotoAndPlay(1);
  // Twelve steps carry the ten-frame clip past its end, so the added child is also tested against
  // looping.
  tick(12);
  EXPECT_EQ(mine->parent(), main.get());
  EXPECT_EQ(mine->x(), 0);
}

TEST_F(MovieClipTest, TimelineChildTakenByCodeIsLeftAlone) {
  auto main = make("Main");
  main->gotoAndStop(4);
  auto late = main->getChildByName("late");
  main->removeChild(late);
  stage->addChild(late);
  main->gotoAndStop(5);
  EXPECT_FALSE(main->getChildByName("late"));  // not rebuilt within its span
  // Frame 9 is past the span's end at 7, where the timeline would normally remove the child.
  main->gotoAndStop(9);
  EXPECT_EQ(late->parent(), stage.get());  // not removed from where code put it
}

TEST_F(MovieClipTest, ChildFrameKeySendsAChildClipToItsFrame) {
  auto main = make("Main");
  auto card = child(main, "card");
  // The key on frame 1 has already been applied during construction, before any tick.
  EXPECT_EQ(card->currentFrame(), 3);
  EXPECT_FALSE(card->isPlaying());
  main->gotoAndStop(7);
  EXPECT_EQ(card->currentFrame(), 2);
  // Moves the child away from the keyed frame 2, so the next check can tell a kept frame from one
  // set again.
  card->gotoAndStop(4);
  main->gotoAndStop(8);  // no key here: the child keeps what code chose
  EXPECT_EQ(card->currentFrame(), 4);
}

TEST_F(MovieClipTest, PlayingClipLoopsAndDispatchesItsBubblingEvent) {
  auto main = make("Main");
  int heard = 0;
  // Adds 1 only if the event is marked as bubbling, so heard counts bubbling events that climbed
  // from the clip to the stage.
  stage->addEventListener("mainLooped", [&](Event& e) { heard += e.bubbles(); });
  tick(10);
  EXPECT_EQ(main->currentFrame(), 10);
  EXPECT_EQ(heard, 1);
  tick();
  EXPECT_EQ(main->currentFrame(), 1);
  EXPECT_TRUE(main->isPlaying());
}

// Frames after each step of the frame loop, from construction on.
struct ActionCase {
  // Also serves as the test's name suffix, so it has to be unique among the cases and valid in a
  // gtest name.
  const char* symbol;
  // One entry per tick; the first is the step that shows frame 1.
  std::vector<int> frames;
  bool playingAtEnd;
};

class FrameActions : public MovieClipTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(FrameActions, StepThroughTheirFrames) {
  const ActionCase& c = GetParam();
  auto clip = make(c.symbol);
  std::vector<int> seen;
  for (std::size_t i = 0; i < c.frames.size(); ++i) {
    tick();
    // Read after the whole step, so a frame whose action jumps away is not seen: Jumper goes from
    // 1 to 2, is sent on to 5, and only 5 is recorded.
    seen.push_back(clip->currentFrame());
  }
  EXPECT_EQ(seen, c.frames);
  EXPECT_EQ(clip->isPlaying(), c.playingAtEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FrameActions,
    ::testing::Values(ActionCase{"Spinner", {1, 2, 3, 4, 5, 6, 1, 2}, true},   // loops
                      ActionCase{"Stopper", {1, 2, 3, 3, 3}, false},            // stop
                      ActionCase{"Looper", {1, 2, 3, 2, 3, 2}, true},           // gotoAndPlay frame on the last
                      ActionCase{"Jumper", {1, 5, 5}, false},                   // gotoAndStop label
                      ActionCase{"Card", {1, 1, 1}, false},                     // "stopped": true
                      ActionCase{"PingPong", {1, 1, 1}, false}),                // endless jumps are cut off
    [](const auto& info) { return std::string(info.param.symbol); });

TEST_F(MovieClipTest, StoppedSymbolIsStoppedFromConstruction) {
  auto card = make("Card");
  EXPECT_FALSE(card->isPlaying());
  card->play();  // code overrides the frame-1 stop before it ever ran
  tick();
  // A clip that is playing when made spends its first tick on frame 1; one started with play()
  // reaches frame 2 in a single tick.
  EXPECT_EQ(card->currentFrame(), 2);
}

TEST_F(MovieClipTest, GotoRunsTheEnteredFramesActions) {
  auto jumper = make("Jumper");
  int atEnd = 0;
  stage->addEventListener("atEnd", [&](Event&) { ++atEnd; });
  jumper->gotoAndPlay(2);  // frame 2 jumps to "end", whose action dispatches
  // No tick is used: the chain of jumps has run to its end by the time gotoAndPlay returns.
  EXPECT_EQ(jumper->currentFrame(), 5);
  EXPECT_FALSE(jumper->isPlaying());
  EXPECT_EQ(atEnd, 1);
  jumper->gotoAndStop(5);  // already there: not entered again
  EXPECT_EQ(atEnd, 1);

  auto player = make("Player");
  player->gotoAndStop(2);  // its "play" action wins over the goto's stop
  EXPECT_TRUE(player->isPlaying());
}

TEST_F(MovieClipTest, FrameScriptsRunAfterPackageActionsWhenEntered) {
  auto stopper = make("Stopper");
  std::vector<std::string> log;
  stopper->addFrameScript(3, Slot::of([&](const Slot::Payload&) {
    log.push_back(stopper->isPlaying() ? "3 playing" : "3 stopped");
  }));
  stopper->addFrameScript(2, Slot::of([&](const Slot::Payload&) { log.push_back("old 2"); }));
  // A second script for the same frame replaces the first, so "old 2" stays out of the log.
  stopper->addFrameScript(2, Slot::of([&](const Slot::Payload&) { log.push_back("2"); }));
  stopper->addFrameScript(1, Slot::of([&](const Slot::Payload&) { log.push_back("1"); }));
  // Registering a script for a frame the clip does not have is accepted and has no effect.
  stopper->addFrameScript(99, Slot::of([&](const Slot::Payload&) { log.push_back("99"); }));
  // Frames 1, 2 and 3 are entered once each. The stop on 3 makes the fourth tick enter nothing, so
  // that script logs once.
  tick(4);
  stopper->gotoAndStop(1);
  // An empty slot removes the script, which is why entering frame 3 again adds no line.
  stopper->addFrameScript(3, Slot());
  stopper->gotoAndStop(3);
  EXPECT_EQ(log, (std::vector<std::string>{"1", "2", "3 stopped", "1"}));
}

TEST_F(MovieClipTest, ScriptGotoInsideAFrameDoesNotRecurse) {
  auto spinner = make("Spinner");
  int entries = 0;
  spinner->addFrameScript(6, Slot::of([&](const Slot::Payload&) {
    ++entries;
    spinner->gotoAndPlay(1);
  }));
  // Frames 1 and 6 now send the playhead to each other without end, so only the clip's own limit
  // on jumps can finish the goto below.
  spinner->addFrameScript(1, Slot::of([&](const Slot::Payload&) { spinner->gotoAndPlay(6); }));
  spinner->gotoAndPlay(6);
  EXPECT_LE(entries, 70);  // cut off after a bounded number of jumps
  EXPECT_FALSE(spinner->isPlaying());
}

TEST_F(MovieClipTest, LabelsAndClamping) {
  auto main = make("Main");
  main->gotoAndStop(7);
  EXPECT_EQ(main->currentLabel(), "middle");
  // currentLabel reports the latest label reached, even if it was set on an earlier frame;
  // currentFrameLabel answers only for a label on this very frame.
  EXPECT_EQ(main->currentFrameLabel(), "");
  EXPECT_EQ(main->frameOfLabel("end"), 10);
  // Frames count from 1, so 0 can stand for "no such label".
  EXPECT_EQ(main->frameOfLabel("nowhere"), 0);
  main->gotoAndStop("nowhere");
  main->gotoAndPlay("nowhere");
  EXPECT_EQ(main->currentFrame(), 7);
  // An unknown label changes nothing: gotoAndPlay neither moves the playhead nor starts the
  // stopped clip.
  EXPECT_FALSE(main->isPlaying());

  struct Clamp {
    int asked, expected;
  };
  for (Clamp c : {Clamp{0, 1}, Clamp{-5, 1}, Clamp{99, 10}, Clamp{10, 10}}) {
    main->gotoAndStop(c.asked);
    EXPECT_EQ(main->currentFrame(), c.expected) << c.asked;
  }
  // Stepping by hand stops at either end, unlike playing, which wraps from 10 to 1.
  main->nextFrame();
  EXPECT_EQ(main->currentFrame(), 10);
  main->gotoAndStop(1);
  main->prevFrame();
  EXPECT_EQ(main->currentFrame(), 1);
  EXPECT_EQ(main->currentLabel(), "intro");
  EXPECT_TRUE(main->setProperty("currentFrame", 5));
  EXPECT_EQ(main->getProperty("currentFrame"), 5);
  EXPECT_EQ(main->getProperty("totalFrames"), 10);
}

TEST_F(MovieClipTest, CodeMadeClipHasOneFrame) {
  auto clip = std::make_shared<MovieClip>();
  EXPECT_EQ(clip->totalFrames(), 1);
  EXPECT_EQ(clip->currentLabel(), "");
  int runs = 0;
  clip->addFrameScript(1, Slot::of([&](const Slot::Payload&) { ++runs; }));
  stage->addChild(clip);
  // Frame 1 counts as entered on the first tick, so a script added after construction still gets
  // its run.
  tick(3);
  EXPECT_EQ(runs, 1);  // shown once, never re-entered by looping
  EXPECT_EQ(clip->currentFrame(), 1);
}

TEST_F(MovieClipTest, AdvanceWalksASnapshotOfTheTree) {
  auto a = make("Spinner");
  auto b = make("Spinner");
  tick();
  // a was added first and takes its turn before b. Its script on frame 2 therefore removes b in
  // the middle of the walk, with b's own step still to come.
  a->addFrameScript(2, Slot::of([&](const Slot::Payload&) { stage->removeChild(b); }));
  MovieClipPtr added;
  a->addFrameScript(3, Slot::of([&](const Slot::Payload&) { added = make("Spinner"); }));
  tick();
  EXPECT_EQ(b->currentFrame(), 1);  // removed before its turn: not advanced
  tick();
  EXPECT_EQ(added->currentFrame(), 1);  // added during the walk: first advanced next step
  tick();
  EXPECT_EQ(added->currentFrame(), 1);  // shows frame 1 once
  tick();
  EXPECT_EQ(added->currentFrame(), 2);
}

}  // namespace
