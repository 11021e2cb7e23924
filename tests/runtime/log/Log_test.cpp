/*
 * Checks which log levels reach stderr at a given threshold, and how a live LogCapture takes lines
 * away from it. The stderr tests write the same four lines, one per level, and compare the exact
 * text. The threshold outlives a test, so a ThresholdScope has to be built before the first
 * setLogThreshold.
 */
#include "runtime/log/Log.h"

#include <gtest/gtest.h>

#include "runtime/log/LogCapture.h"

using namespace rt;

namespace {

// Restores the threshold a test changes.
struct ThresholdScope {
  // Read at construction, so a scope built after the change would save and restore the changed
  // level.
  LogLevel saved = logThreshold();
  ~ThresholdScope() { setLogThreshold(saved); }
};

std::string stderrOf(void (*write)()) {
  testing::internal::CaptureStderr();
  write();
  return testing::internal::GetCapturedStderr();
}

void oneLineOfEachLevel() {
  logError("Store", "cannot write ", 3, " records");
  logWarning("Sound", "no device");
  logInfo("Window", "composing on the CPU");
  logDebug("app", "details");
}

}  // namespace

TEST(Log, QuietByDefaultShowsOnlyErrorsAndWarnings) {
  ThresholdScope scope;
  setLogThreshold(LogLevel::Warning);
  EXPECT_EQ(stderrOf(oneLineOfEachLevel), "[Store] cannot write 3 records\n[Sound] no device\n");
  EXPECT_FALSE(logWanted(LogLevel::Info));
}

TEST(Log, VerboseShowsEveryLevel) {
  ThresholdScope scope;
  setLogThreshold(LogLevel::Debug);
  EXPECT_EQ(stderrOf(oneLineOfEachLevel),
            "[Store] cannot write 3 records\n[Sound] no device\n[Window] composing on the CPU\n[app] details\n");
}

TEST(Log, CaptureTakesEveryLevelWithItsTagAndKeepsStderrClean) {
  ThresholdScope scope;
  // At Error only the first line would pass the threshold, yet four records are expected: a
  // capture takes lines whatever the threshold is.
  setLogThreshold(LogLevel::Error);
  testing::internal::CaptureStderr();
  LogCapture logged;
  oneLineOfEachLevel();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_EQ(logged.records().size(), 4u);
  EXPECT_EQ(logged.records()[1].level, LogLevel::Warning);
  EXPECT_EQ(logged.records()[1].tag, "Sound");
  EXPECT_EQ(logged.lines("Window"), std::vector<std::string>{"[Window] composing on the CPU"});
  EXPECT_TRUE(logged.contains("3 records"));
}

TEST(Log, InnerCaptureTakesItsLinesAndEndsWithItsScope) {
  LogCapture outer;
  {
    LogCapture inner;
    logWarning("A", 1);
    EXPECT_EQ(inner.lines(), std::vector<std::string>{"[A] 1"});
  }
  logWarning("B", 2);
  // "[A] 1" is absent here, so the inner capture took that line instead of sharing it.
  EXPECT_EQ(outer.lines(), std::vector<std::string>{"[B] 2"});
}
