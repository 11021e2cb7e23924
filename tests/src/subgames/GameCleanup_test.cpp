#include "subgames/GameCleanup.h"

#include <gtest/gtest.h>

#include "runtime/testing/Harness.h"

namespace {

struct Calls : rt::Object {
  int count = 0;
  void onCall() { ++count; }
};

// A delayed call made with later() runs after its time unless close() comes first.
TEST(GameCleanupLater, RunsOnTimeAndCloseCancelsWhatIsPending) {
  rt::Harness h;
  Calls calls;
  GameCleanup cleanup;
  cleanup.later(500, rt::slot(&Calls::onCall, &calls));
  cleanup.later(2000, rt::slot(&Calls::onCall, &calls));
  h.wait(480);
  EXPECT_EQ(calls.count, 0);
  h.wait(40);
  EXPECT_EQ(calls.count, 1);
  cleanup.close();
  h.wait(3000);
  EXPECT_EQ(calls.count, 1) << "the second call was cancelled";
}

}  // namespace
