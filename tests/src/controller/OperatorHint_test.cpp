#include "controller/OperatorHint.h"

#include <gtest/gtest.h>

#include "core/Ticker.h"
#include "runtime/testing/Harness.h"

namespace {

// Records the prompt's plays and stops; the test ends a play by calling `finish`.
struct FakeSound {
  std::vector<std::string> played, stopped;
  rt::Slot pending;
  void finish() {
    rt::Slot done = pending;
    pending = {};
    done();
  }
};

struct IdlePrompt : ::testing::Test {
  rt::Harness h;
  std::shared_ptr<OperatorHint> hint = std::make_shared<OperatorHint>();
  FakeSound sound;

  IdlePrompt() {
    Ticker::getInstance().init(h.stage());
    hint->setSound(
        [this](const std::string& id, const rt::Slot& done) {
          sound.played.push_back(id);
          sound.pending = done;
        },
        [this](const std::string& id) { sound.stopped.push_back(id); });
    hint->init(h.stage());
  }
};

}  // namespace

TEST_F(IdlePrompt, PlaysOnceAfterTenSecondsWithoutATouch) {
  hint->start();
  h.wait(9950);
  EXPECT_TRUE(sound.played.empty());
  h.wait(100);
  EXPECT_EQ(sound.played, (std::vector<std::string>{"FX_HINT_DO_STH"}));
  EXPECT_EQ(hint->state(), OperatorHint::State::Prompting);
  h.wait(30000);  // while it plays nothing is counted
  EXPECT_EQ(sound.played.size(), 1u);
}

TEST_F(IdlePrompt, ReArmsWhenThePromptEnds) {
  hint->start();
  h.wait(10050);
  h.wait(2000);  // the prompt lasts two seconds
  sound.finish();
  EXPECT_EQ(hint->state(), OperatorHint::State::Counting);
  EXPECT_EQ(hint->idleTime(), 0);
  h.wait(9950);
  EXPECT_EQ(sound.played.size(), 1u);
  h.wait(100);
  EXPECT_EQ(sound.played.size(), 2u);
}

TEST_F(IdlePrompt, APressOrMoveAnywhereStartsTheTenSecondsAfresh) {
  hint->start();
  h.wait(6000);
  h.press(960, 540);  // on the bare stage: the stage itself is the target
  h.wait(6000);
  h.move(900, 500);
  EXPECT_EQ(hint->idleTime(), 0);
  h.wait(6000);
  EXPECT_TRUE(sound.played.empty());
  h.release(900, 500);
  h.wait(4100);
  EXPECT_EQ(sound.played.size(), 1u);
}

TEST_F(IdlePrompt, APressOnAChildCountsToo) {
  auto button = std::make_shared<rt::DisplayContainer>();
  button->graphics().beginFill(0x00ff00);
  button->graphics().drawRect(0, 0, 200, 200);
  button->graphics().endFill();
  // A child that swallows its presses cannot hide them: the prompt watches in the capture phase.
  for (const char* type : {rt::PointerEvent::TOUCH_BEGIN, rt::PointerEvent::MOUSE_DOWN}) {
    button->addEventListener(type, [](rt::Event& e) { e.stopPropagation(); });
  }
  h.stage().addChild(button);
  hint->start();
  h.wait(9000);
  h.tap(100, 100);
  h.wait(9000);
  EXPECT_TRUE(sound.played.empty());
}

TEST_F(IdlePrompt, StopWhilePromptingSilencesItAndDoesNotReArm) {
  hint->start();
  h.wait(10050);
  hint->stop();
  EXPECT_EQ(sound.stopped.back(), "FX_HINT_DO_STH");
  EXPECT_EQ(hint->state(), OperatorHint::State::Idle);
  sound.finish();  // a late end of the silenced prompt
  EXPECT_EQ(hint->state(), OperatorHint::State::Idle);
  h.wait(30000);
  EXPECT_EQ(sound.played.size(), 1u);
}

TEST_F(IdlePrompt, StartWhileCountingRestartsAndCountsOncePerFrame) {
  hint->start();
  h.wait(5000);
  hint->start();
  EXPECT_EQ(hint->idleTime(), 0);
  h.frames(60);
  EXPECT_EQ(hint->idleTime(), 1000);  // one frame's dt per frame, not twice
}

TEST_F(IdlePrompt, CountsTickerTimeNotFrames) {
  hint->start();
  h.advance(9999);  // one long frame
  EXPECT_TRUE(sound.played.empty());
  h.advance(1);
  EXPECT_EQ(sound.played.size(), 1u);
}

TEST(OperatorHintWithoutSound, ThePromptCompletesOnTheNextFrameAndReArms) {
  rt::Harness h;
  Ticker::getInstance().init(h.stage());
  auto hint = std::make_shared<OperatorHint>();
  hint->init(h.stage());
  hint->start();
  h.wait(10000);
  EXPECT_EQ(hint->state(), OperatorHint::State::Prompting);
  h.frames(1);
  EXPECT_EQ(hint->state(), OperatorHint::State::Counting);
  hint->stop();
}
