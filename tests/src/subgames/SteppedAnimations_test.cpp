#include "subgames/SteppedAnimations.h"

#include <gtest/gtest.h>

#include "core/Ticker.h"
#include "runtime/assets/PackageLoader.h"
#include "runtime/testing/Harness.h"

namespace {

// Two 8-frame animations of the built "swfs/eat" package, on the stage, watched on the frame ticker.
struct Stepped : ::testing::Test {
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
  h.frames(5);
  EXPECT_EQ(a->currentFrame(), 7);
  EXPECT_TRUE(ends.names.empty());
  h.frames(1);
  EXPECT_EQ(ends.names, (std::vector<std::string>{"a"}));
  EXPECT_EQ(list.size(), 0u);
  h.frames(3);
  EXPECT_EQ(a->currentFrame(), 8) << "it rests on its last frame";
}

TEST_F(Stepped, OneTickFinishesSeveralNewestFirst) {
  list.add(a, ends.named("a"));
  list.add(b, ends.named("b"));
  h.frames(7);
  EXPECT_EQ(ends.names, (std::vector<std::string>{"b", "a"}));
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
  auto empty = std::make_shared<rt::MovieClip>();
  h.stage().addChild(empty);
  EXPECT_EQ(list.addState(empty, 1, ends.named("none")), nullptr);
  EXPECT_EQ(list.size(), 0u);
}

}  // namespace
