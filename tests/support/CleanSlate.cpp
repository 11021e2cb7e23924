#include <gtest/gtest.h>

#include "controller/DailyTaskController.h"
#include "runtime/app/MainQueue.h"
#include "runtime/app/WallClock.h"
#include "runtime/store/Store.h"
#include "runtime/window/Dialog.h"

// Every test starts as a new run of the app would, whatever ran before it in the same process: no
// completion of an earlier test still queued, no store records, today's tasks not yet drawn, no dialog
// open, the real time. scripts/test runs the whole binary in one shuffled process to keep it so.
namespace {

class CleanSlate : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    rt::MainQueue::instance().drain();
    rt::Store::resetForTests();
    rt::Store::setDataDir(":memory:");
    DailyTaskController::getInstance().reset();
    rt::Dialog::reset();
    rt::WallClock::reset();
  }
};

const bool kCleanSlate = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new CleanSlate);
  return true;
}();

}  // namespace
