/*
 * Checks how System::confirm and Dialog work together: confirm adds a pending dialog,
 * Dialog::answer closes the oldest one, and the asker's slot hears the answer only when the main
 * queue is drained. Dialogs and queue are process-wide, so the fixture drains and resets around
 * each test.
 */
#include "runtime/window/Dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "runtime/app/MainQueue.h"
#include "runtime/system/System.h"

using namespace rt;

namespace {

struct Asker : Object {
  std::vector<bool> answers;
  void onAnswer(bool yes) { answers.push_back(yes); }
};

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Drained before the reset, so that a leftover callback can't change state that has just been
    // reset.
    MainQueue::instance().drain();
    System::reset();
  }
  void TearDown() override {
    MainQueue::instance().drain();
    System::reset();
  }
  void ask(const std::string& title, Asker& asker) {
    System::confirm(title, "Are you sure?", "Yes", "No", slot(&Asker::onAnswer, &asker));
  }
};

// Restores an environment variable when the scope ends.
class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : name_(name) {
    // Copied into a string, since the pointer from getenv may not stay valid after the unsetenv
    // below.
    if (const char* v = std::getenv(name)) old_ = v;
    unsetenv(name);
  }
  ~EnvGuard() {
    // A variable that was not set at the start has nothing to restore.
    if (old_) setenv(name_, old_->c_str(), 1);
  }

 private:
  // Only the pointer is kept, so the name must outlive the guard; the test passes literals.
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

TEST_F(DialogTest, AnswerArrivesThroughTheMainQueueNeverSynchronously) {
  Asker asker;
  ask("Quit?", asker);
  ASSERT_NE(Dialog::open(), nullptr);
  EXPECT_EQ(Dialog::open()->title, "Quit?");
  EXPECT_EQ(Dialog::open()->yesText, "Yes");
  MainQueue::instance().drain();
  EXPECT_TRUE(asker.answers.empty()) << "a pending dialog waits for its answer";

  EXPECT_TRUE(Dialog::answer(true));
  EXPECT_TRUE(asker.answers.empty());
  EXPECT_EQ(Dialog::open(), nullptr);
  MainQueue::instance().drain();
  EXPECT_EQ(asker.answers, std::vector<bool>{true});
}

TEST_F(DialogTest, DialogsOpenInTurnAndAnsweringNoneFails) {
  Asker first, second;
  ask("One", first);
  ask("Two", second);
  EXPECT_EQ(Dialog::pendingCount(), 2u);
  EXPECT_EQ(Dialog::open()->title, "One");
  Dialog::answer(false);
  EXPECT_EQ(Dialog::open()->title, "Two");
  Dialog::answer(true);
  // Two dialogs were asked and both are answered, so a third answer finds none and returns false.
  EXPECT_FALSE(Dialog::answer(true));
  MainQueue::instance().drain();
  EXPECT_EQ(first.answers, std::vector<bool>{false});
  EXPECT_EQ(second.answers, std::vector<bool>{true});
}

TEST_F(DialogTest, AnswerToAGoneAskerIsDropped) {
  int calls = 0;
  auto owner = std::make_shared<Object>();
  System::confirm("Quit?", "Sure?", "Yes", "No", Slot::of([&](const Slot::Payload&) { ++calls; }, owner.get()));
  Dialog::answer(true);
  // The owner goes after the answer is given but before it is delivered, so its life is checked at
  // delivery.
  owner.reset();
  MainQueue::instance().drain();
  EXPECT_EQ(calls, 0);
}

TEST_F(DialogTest, MessageBoxThatCannotShowIsAnsweredNoThroughTheQueue) {
  // Without these variables SDL finds no X11 or Wayland display to show a box on.
  EnvGuard display("DISPLAY"), wayland("WAYLAND_DISPLAY");
  Dialog::setMode(Dialog::Mode::MessageBox);
  Asker asker;
  ask("Quit?", asker);
  EXPECT_EQ(Dialog::open(), nullptr) << "a message box is never pending";
  EXPECT_TRUE(asker.answers.empty());
  MainQueue::instance().drain();  // tries the box and posts the answer
  EXPECT_TRUE(asker.answers.empty());
  // The answer was posted during the first drain, and it waits for the next one.
  MainQueue::instance().drain();
  EXPECT_EQ(asker.answers, std::vector<bool>{false});
}
