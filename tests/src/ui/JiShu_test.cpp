/*
 * Checks a number display whose digits stand side by side and roll when the value changes. The
 * fixture puts one counter on the stage, reads the digits back from their clip frames and counts
 * the clips in the digit layer. The tests set values with and without animation, then step the
 * clock to look at a roll half way through and after it has ended.
 */
#include "ui/JiShu.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/src/ui/CarouselFixture.h"

namespace {

// A counter alone on the stage, from the main package's art.
class Counter : public CarouselFixture {
 protected:
  void SetUp() override {
    CarouselFixture::SetUp();
    counter = rt::ClassRegistry::instance().create<JiShu>(JiShu::CLASS);
    ASSERT_NE(counter, nullptr);
    env.h.stage().addChild(counter);
  }
  void TearDown() override {
    env.h.stage().removeChild(counter);
    CarouselFixture::TearDown();
  }
  // The digits shown, as text.
  std::string shown() const {
    std::string s;
    // Frame 1 of a digit clip stands for 0, so the digit is the frame number less one: frame 4
    // reads as 3.
    for (auto& d : counter->digits()) s += std::to_string(d->currentFrame() - 1);
    return s;
  }
  int clips() const {
    auto layer = counter->getChildByName("digits");
    // -1 marks a missing layer, so it cannot pass for an empty one, which counts 0.
    return layer ? std::dynamic_pointer_cast<rt::DisplayContainer>(layer)->numChildren() : -1;
  }
  std::shared_ptr<JiShu> counter;
};

}  // namespace

TEST_F(Counter, StartsHiddenAndShowsDigitsFiftyTwoApart) {
  EXPECT_FALSE(counter->visible());
  EXPECT_EQ(counter->getValue(), 0);
  counter->setValue(305);
  EXPECT_TRUE(counter->visible());
  EXPECT_EQ(shown(), "305");
  for (size_t i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(counter->digits()[i]->x(), 52.0 * i);
  counter->setValue(0, true);
  EXPECT_FALSE(counter->visible()) << "0 hides at once, animated or not";
  EXPECT_EQ(clips(), 0);
}

TEST_F(Counter, RollsExactlyTheDigitsThatChangeOneAfterAnother) {
  struct Case {
    int from, to;
    int rolls;           // digit clips that leave
    bool grows;          // a digit joins at the right
  };
  // In 9 to 10 the 9 rolls to 1 and a 0 joins, so three clips are there during the roll: two new
  // digits and the 9 that leaves. In 0 to 1 no digit was shown, so none leaves.
  for (Case c : {Case{12, 13, 1, false}, Case{19, 20, 2, false}, Case{9, 10, 1, true}, Case{0, 1, 0, true}}) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    counter->setValue(c.from);
    counter->setValue(c.to, true);
    EXPECT_EQ(counter->getValue(), c.to);
    const int during = clips();
    EXPECT_EQ(during, int(std::to_string(c.to).size()) + c.rolls);
    // The last step starts 0.3 s after the one before it: all settled after (steps) * 0.3 s.
    const int steps = c.rolls + (c.grows ? 1 : 0);
    // Stops half way through the last step: 19 to 20 has two steps, so 1.5 roll times pass.
    env.h.wait(JiShu::kRollMs * (steps - 1) + JiShu::kRollMs / 2);
    bool moving = false;
    for (auto& d : counter->digits()) moving = moving || d->alpha() < 1;
    EXPECT_TRUE(moving) << "the last roll is still moving";
    env.h.wait(JiShu::kRollMs);
    EXPECT_EQ(shown(), std::to_string(c.to));
    EXPECT_EQ(clips(), int(std::to_string(c.to).size())) << "the old digits have gone";
    for (auto& d : counter->digits()) {
      EXPECT_DOUBLE_EQ(d->y(), 0);
      EXPECT_DOUBLE_EQ(d->alpha(), 1);
    }
  }
}
