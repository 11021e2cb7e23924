/*
 * Checks how a list of watched clips is driven one frame at a time and which slots it calls on the
 * way. A clip given to the list stops playing by itself and moves one frame per tick, or per
 * step() when the list has an owner, until its last frame calls the end slot and takes it off the
 * list. The fixture puts two equal clips on the stage and ties the ticker to that stage. End and
 * cue slots write into one shared vector, so the tests can check the order of reactions as well as
 * their number.
 */
#include "subgames/SteppedAnimations.h"

#include <gtest/gtest.h>

#include "core/Ticker.h"
#include "runtime/assets/PackageLoader.h"
#include "runtime/testing/Harness.h"

namespace {

// Two 8-frame animations of the built "swfs/eat" package, on the stage, watched on the frame ticker.
struct Stepped : ::testing::Test {
  // Each slot carries its own copy of the name, while all of them append to the same vector, so
  // the order of its entries is the order in which the slots ran.
  struct Ends : rt::Object {
    std::vector<std::string> names;
    rt::Slot named(std::string name) {
      return rt::Slot::of([this, name](const rt::Slot::Payload&) { names.push_back(name); }, this);
    }
  };

  void SetUp() override {
    rt::PackageLoader::setRoot(QUILL_ASSETS);
    auto package = rt::PackageLoader::loadSync("swfs/eat");
    ASSERT_TRUE(package.ok()) << package.error;
    Ticker::getInstance().init(h.stage());
    // The loop goes over pointers so that it fills the fixture's own members. The check for 8
    // frames holds up the tick counts in the tests: from frame 1, seven ticks reach the end.
    for (auto* clip : {&a, &b}) {
      *clip = std::dynamic_pointer_cast<rt::MovieClip>(package.package->create("RabbitOpen"));
      ASSERT_NE(*clip, nullptr);
      ASSERT_EQ((*clip)->totalFrames(), 8);
      h.stage().addChild(*clip);
    }
  }

  rt::Harness h;
  std::shared_ptr<rt::MovieClip> a, b;
  SteppedAnimations list;
  Ends ends;
};

TEST_F(Stepped, EachTickAdvancesOneFrameWhateverTheTimeAndTheLastFrameReacts) {
  list.add(a, ends.named("a"));
  EXPECT_FALSE(a->isPlaying());
  h.advance(500);  // a long frame still moves one frame
  EXPECT_EQ(a->currentFrame(), 2);
  // Frame 2 plus five ticks is 7, one short of the end, so no name may be recorded until the next
  // tick.
  h.frames(5);
  EXPECT_EQ(a->currentFrame(), 7);
  EXPECT_TRUE(ends.names.empty());
  h.frames(1);
  EXPECT_EQ(ends.names, (std::vector<std::string>{"a"}));
  EXPECT_EQ(list.size(), 0u);
  h.frames(3);
  EXPECT_EQ(a->currentFrame(), 8) << "it rests on its last frame";
}

TEST_F(Stepped, AListDrivenByItsOwnerMovesOnlyWhenStepped) {
  SteppedAnimations owned(SteppedAnimations::Driver::Owner);
  owned.add(a, ends.named("a"));
  h.frames(10);
  EXPECT_EQ(a->currentFrame(), 1) << "it never joins the ticker";
  for (int n = 0; n < 6; ++n) owned.step();
  EXPECT_EQ(a->currentFrame(), 7);
  EXPECT_TRUE(ends.names.empty());
  owned.step();
  EXPECT_EQ(ends.names, (std::vector<std::string>{"a"}));
  EXPECT_EQ(owned.size(), 0u);
}

TEST_F(Stepped, OneTickFinishesSeveralNewestFirst) {
  list.add(a, ends.named("a"));
  list.add(b, ends.named("b"));
  // Both clips start on frame 1 and reach 8 on the same tick; b was added last and reports first.
  h.frames(7);
  EXPECT_EQ(ends.names, (std::vector<std::string>{"b", "a"}));
}

// A cue runs once, on the tick that shows its frame; one on the last frame runs before the end; one that
// takes its clip out stops the watch there.
TEST_F(Stepped, ACueRunsOnceOnItsFrameAndBeforeTheEnd) {
  std::vector<int> cueFrames;
  auto cue = [&](const char* name) {
    return rt::Slot::of(
        [&, name](const rt::Slot::Payload& p) {
          // The payload is the clip itself, so this records the frame shown while the cue runs;
          // any_cast throws if the payload holds another type.
          cueFrames.push_back(std::any_cast<std::shared_ptr<rt::MovieClip>>(p)->currentFrame());
          ends.names.push_back(std::string("cue ") + name);
        },
        &ends);
  };
  a->gotoAndStop(1);
  b->gotoAndStop(1);
  list.add(a, ends.named("a"), 4, cue("a"));
  list.add(b, ends.named("b"), 8, cue("b"));
  // Two ticks from frame 1 show frame 3, so the cue for frame 4 is still waiting; the third tick
  // runs it.
  h.frames(2);
  EXPECT_TRUE(cueFrames.empty());
  h.frames(1);
  EXPECT_EQ(cueFrames, (std::vector<int>{4}));
  h.frames(4);
  EXPECT_EQ(ends.names, (std::vector<std::string>{"cue a", "cue b", "b", "a"}));
  EXPECT_EQ(cueFrames, (std::vector<int>{4, 8}));

  ends.names.clear();
  a->gotoAndStop(1);
  // This cue takes its own clip off the list while the list is in the middle of a tick.
  list.add(a, ends.named("a"), 3,
           rt::Slot::of([&](const rt::Slot::Payload&) { list.remove(a.get()); }, &ends));
  h.frames(10);
  EXPECT_EQ(a->currentFrame(), 3);
  EXPECT_TRUE(ends.names.empty());
}

TEST_F(Stepped, ClipsOffTheTreeOrRemovedOrClearedEndWithoutAReaction) {
  list.add(a, ends.named("a"));
  list.add(b, ends.named("b"));
  h.frames(2);
  h.stage().removeChild(a);
  list.remove(b.get());
  h.frames(10);
  EXPECT_TRUE(ends.names.empty());
  list.add(a, ends.named("a"));
  list.clear();
  h.frames(10);
  EXPECT_TRUE(ends.names.empty());
}

// addState puts a state clip on its frame and watches that state's animation (the clip's first child); a
// state without one watches nothing.
TEST_F(Stepped, AStateOfAClipIsWatchedThroughItsAnimation) {
  auto package = rt::PackageLoader::loadSync("swfs/eat");
  ASSERT_TRUE(package.ok());
  auto rabbit = std::dynamic_pointer_cast<rt::MovieClip>(package.package->create("EatRabbit"));
  ASSERT_NE(rabbit, nullptr);
  h.stage().addChild(rabbit);
  auto animation = list.addState(rabbit, 2, ends.named("open"));  // "open": the 8-frame RabbitOpen
  ASSERT_NE(animation, nullptr);
  EXPECT_EQ(rabbit->currentFrame(), 2);
  EXPECT_EQ(animation.get(), rabbit->getChildAt(0).get());
  EXPECT_TRUE(list.watching(animation.get()));
  h.frames(7);
  EXPECT_EQ(ends.names, (std::vector<std::string>{"open"}));
  // A clip without children has no animation to watch, so the answer is null and the list stays
  // empty.
  auto empty = std::make_shared<rt::MovieClip>();
  h.stage().addChild(empty);
  EXPECT_EQ(list.addState(empty, 1, ends.named("none")), nullptr);
  EXPECT_EQ(list.size(), 0u);
}

}  // namespace
