/*
 * Checks the texts and the bar frame of a loading display as progress is reported to it. The
 * fixture builds one monitor on the stage and finds its fields by path, as the tests see them.
 */
#include "ui/NetworkMonitor.h"

#include <cmath>

#include "runtime/display/TextField.h"
#include "tests/src/ui/OnlineFixture.h"

namespace {

class NetworkMonitorTest : public OnlineFixture {
 protected:
  std::string text(const char* name) {
    auto field = h.find(std::string("*/loadingProgressView/") + name);
    auto* t = dynamic_cast<rt::TextField*>(field.get());
    // A text no field should hold, so a missing field cannot pass for an empty one.
    return t ? t->text() : "(missing)";
  }
  int barFrame() {
    auto* bar = dynamic_cast<rt::MovieClip*>(h.find("*/loadingProgressView/progressBar").get());
    return bar ? bar->currentFrame() : -1;
  }
  // Built after the base fixture's constructor has loaded the package, which the symbol needs.
  std::shared_ptr<NetworkMonitor> monitor = make<NetworkMonitor>(NetworkMonitor::SYMBOL);
};

}  // namespace

TEST_F(NetworkMonitorTest, StartsHiddenWithEmptyProgress) {
  EXPECT_FALSE(monitor->visible());
  EXPECT_EQ(text("loadedTxt"), "");
  EXPECT_EQ(text("progressTxt"), "0%");
}

TEST_F(NetworkMonitorTest, ProgressShowsTextsPercentAndBarFrameAndIgnoresNoTotal) {
  // A total of 0 or a count that is not a number gives no percentage, so the starting texts must
  // stay.
  monitor->setProgress(0, 0);
  monitor->setProgress(NAN, 200);
  EXPECT_EQ(text("loadedTxt"), "");
  EXPECT_EQ(text("progressTxt"), "0%");
  monitor->setProgress(50, 200);
  EXPECT_EQ(text("loadedTxt"), "50");
  EXPECT_EQ(text("totalTxt"), "/200");
  EXPECT_EQ(text("progressTxt"), "25%");
  EXPECT_EQ(barFrame(), 25);
  monitor->setProgress(1, 8);  // 12.5 %: halves go up
  EXPECT_EQ(text("progressTxt"), "13%");
}
