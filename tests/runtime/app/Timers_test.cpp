/*
 * Checks when timers fire by stepping a test harness frame by frame and reading a log of integers.
 * Each callback appends its tag, so one comparison of the log shows both which timers ran and in
 * what order. The timer list is a shared instance, so the fixture empties it after each test.
 */
#include "runtime/app/Timers.h"

#include <gtest/gtest.h>

#include "runtime/testing/Harness.h"

using namespace rt;

namespace {

struct Counter : Object {
  std::vector<int>* log;
  int tag;
  Counter(std::vector<int>* l, int t) : log(l), tag(t) {}
  void fire() { log->push_back(tag); }
};

class TimersTest : public ::testing::Test {
 protected:
  // Runs before the fixture's members are destroyed, so no timer is left holding a slot that
  // refers to this fixture's log.
  void TearDown() override { Timers::instance().clear(); }
  Harness h;
  std::vector<int> log;
};

}  // namespace

TEST_F(TimersTest, RunInDueOrderAtTheFirstFrameThatReachesThem) {
  Counter a(&log, 1), b(&log, 2), c(&log, 3);
  Timers::instance().after(50, slot(&Counter::fire, &b));
  Timers::instance().after(20, slot(&Counter::fire, &a));
  Timers::instance().after(50, slot(&Counter::fire, &c));
  h.frames(1);  // 16.7 ms
  EXPECT_TRUE(log.empty());
  h.frames(1);  // 33.3 ms
  EXPECT_EQ(log, (std::vector<int>{1}));
  // Steps past the third frame, which lands at about 50 ms, so the result does not hang on
  // rounding at that boundary.
  h.frames(2);  // 66.7 ms
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Timers::instance().pending(), 0);
}

TEST_F(TimersTest, CancelledAndOrphanedTimersNeverFire) {
  Counter keep(&log, 1);
  auto gone = std::make_shared<Counter>(&log, 2);
  auto cancelled = Timers::instance().after(10, slot(&Counter::fire, &keep));
  Timers::instance().after(10, slot(&Counter::fire, gone.get()));
  Timers::instance().cancel(cancelled);
  Timers::instance().cancel(9999);  // unknown ids are ignored
  // Drops the only owner before the first frame, so the receiver is already destroyed when its
  // timer falls due.
  gone.reset();
  h.frames(2);
  EXPECT_TRUE(log.empty());
}

TEST_F(TimersTest, ATimerAddedByATimerWaitsForALaterFrame) {
  Timers::instance().after(0, Slot::of([&](const Slot::Payload&) {
    log.push_back(1);
    Timers::instance().after(0, Slot::of([&](const Slot::Payload&) { log.push_back(2); }));
  }));
  h.frames(1);
  EXPECT_EQ(log, (std::vector<int>{1}));
  h.frames(1);
  EXPECT_EQ(log, (std::vector<int>{1, 2}));
}
