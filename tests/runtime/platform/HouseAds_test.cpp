/*
 * Drives an ad component through its native call interface and checks the status codes it sends
 * and what it puts on the stage. A call returns its answer at once, while statuses wait in the
 * MainQueue until a drain and are then collected in order by StatusLog. Time comes from a manual
 * clock, so splash and video lengths pass through frame() without real waiting. Queue, clock and
 * component settings are shared beyond one test, so SetUp puts them in place before it creates the
 * component.
 */
#include "runtime/platform/HouseAds.h"

#include <gtest/gtest.h>

#include "runtime/platform/Clock.h"
#include "runtime/platform/MainQueue.h"

using namespace rt;

namespace {

constexpr uint32_t kSplashMs = 2000;
constexpr uint32_t kVideoMs = 5000;
constexpr int kStageW = 1920, kStageH = 1080;

struct StatusLog : Object {
  std::vector<std::string> codes;
  void onStatus(StatusEvent& e) {
    codes.push_back(e.code);
    EXPECT_EQ(e.level, HouseAds::kLevel);
  }
};

using Codes = std::vector<std::string>;

// The ad component on a stage, on a manual clock, as the app's ad bridge would use it.
class HouseAdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Throws out what an earlier test left queued, before this test's log is listening.
    MainQueue::instance().drain();
    Clock::install(&clock);
    stage = std::make_shared<Stage>(kStageW, kStageH);
    HouseAds::registerComponent();
    HouseAds::setStage(stage);
    // Set anew for each test, because some tests change these lengths to 0 and the setting is
    // static.
    HouseAds::setSplashMs(kSplashMs);
    HouseAds::setVideoMs(kVideoMs);
    ads = NativeExtension::create(HouseAds::kExtensionId);
    ASSERT_NE(ads, nullptr);
    ads->addEventListener(StatusEvent::STATUS, slot(&StatusLog::onStatus, &log));
  }
  void TearDown() override {
    // The component goes first, while the clock it may still use is installed.
    ads.reset();
    NativeExtension::unregisterAll();
    MainQueue::instance().drain();
    // The clock is a member of the fixture, so the installed pointer must not outlast it.
    Clock::install(nullptr);
  }
  // One frame: queued completions, then ENTER_FRAME.
  void frame(double ms) {
    clock.advance(ms);
    MainQueue::instance().drain();
    EventDispatcher::broadcastEnterFrame();
    // Delivers what the ENTER_FRAME handlers have just queued, so a test sees those statuses after
    // the same frame() call.
    MainQueue::instance().drain();
  }
  std::shared_ptr<DisplayContainer> video() const { return stage->getChild<DisplayContainer>(HouseAds::kVideoName); }
  std::shared_ptr<DisplayObject> closeButton() const {
    auto v = video();
    return v ? v->getChildByName(HouseAds::kCloseButton) : nullptr;
  }
  // Needs a video on the stage; there is no null check, unlike in closeButton().
  std::string countdown() const { return video()->getChild<TextField>(HouseAds::kCountdownName)->text(); }
  void tapAt(double x, double y) {
    stage->pointerDown(x, y);
    stage->pointerUp(x, y);
  }
  void tapClose() {
    auto btn = closeButton();
    ASSERT_NE(btn, nullptr);
    // Taken in stage coordinates, since the pointer calls go to the stage; the centre lies inside
    // the round face.
    Rect b = btn->globalBounds();
    tapAt(b.x + b.width / 2, b.y + b.height / 2);
  }

  ManualClock clock;
  std::shared_ptr<Stage> stage;
  std::shared_ptr<NativeExtension> ads;
  StatusLog log;
};

}  // namespace

TEST_F(HouseAdsTest, AnswersVideoReadyWithoutInitAndAnErrorForUnknownCalls) {
  EXPECT_EQ(ads->call(HouseAds::kIsVideoReady), NativeValue{true});
  auto answer = ads->call("showBanner");
  ASSERT_TRUE(std::holds_alternative<NativeError>(answer));
  EXPECT_NE(std::get<NativeError>(answer).message.find("showBanner"), std::string::npos);
}

TEST_F(HouseAdsTest, InitShowsTheSplashForSplashMs) {
  EXPECT_EQ(ads->call(HouseAds::kInit), NativeValue{true});
  EXPECT_TRUE(log.codes.empty()) << "status is never dispatched inside call()";
  ASSERT_NE(stage->getChildByName(HouseAds::kSplashName), nullptr);
  // No time passes; this only delivers the status queued by the call.
  frame(0);
  EXPECT_EQ(log.codes, Codes{HouseAds::kSplashPresent});

  // 1999 ms have passed and the splash stays; the next millisecond makes 2000 and ends it.
  frame(kSplashMs - 1);
  EXPECT_EQ(log.codes, Codes{HouseAds::kSplashPresent});
  frame(1);
  EXPECT_EQ(log.codes, (Codes{HouseAds::kSplashPresent, HouseAds::kSplashDismissed}));
  EXPECT_EQ(stage->getChildByName(HouseAds::kSplashName), nullptr);
}

TEST_F(HouseAdsTest, ZeroSplashMsPresentsAndDismissesAtOnce) {
  HouseAds::setSplashMs(0);
  ads->call(HouseAds::kInit);
  // Gone before any drain, so only the two statuses are delayed, not the removal.
  EXPECT_EQ(stage->getChildByName(HouseAds::kSplashName), nullptr);
  MainQueue::instance().drain();
  EXPECT_EQ(log.codes, (Codes{HouseAds::kSplashPresent, HouseAds::kSplashDismissed}));
}

TEST_F(HouseAdsTest, VideoCountsDownCompletesAndClosesOnTheButton) {
  // Both modes run on one component, so the second pass also shows that a closed video can be
  // followed by another.
  for (auto mode : {Stage::InputMode::Touch, Stage::InputMode::Mouse}) {
    SCOPED_TRACE(mode == Stage::InputMode::Touch ? "touch" : "mouse");
    stage->setInputMode(mode);
    log.codes.clear();
    EXPECT_EQ(ads->call(HouseAds::kShowVideo), NativeValue{true});
    EXPECT_TRUE(log.codes.empty());
    frame(0);
    EXPECT_EQ(log.codes, Codes{HouseAds::kVideoStart});
    EXPECT_EQ(countdown(), "Reward in 5");

    // 4000 of the 5000 ms are over, which leaves 1000 ms and the text "Reward in 1".
    frame(kVideoMs - 1000);
    EXPECT_EQ(countdown(), "Reward in 1");
    EXPECT_EQ(log.codes, Codes{HouseAds::kVideoStart});
    frame(1000);
    EXPECT_EQ(log.codes, (Codes{HouseAds::kVideoStart, HouseAds::kVideoComplete}));

    tapClose();
    EXPECT_EQ(video(), nullptr);
    frame(0);
    EXPECT_EQ(log.codes, (Codes{HouseAds::kVideoStart, HouseAds::kVideoComplete, HouseAds::kVideoClose}));
  }
}

TEST_F(HouseAdsTest, ClosingEarlyGivesCloseWithoutComplete) {
  ads->call(HouseAds::kShowVideo);
  frame(kVideoMs / 2);
  tapClose();
  // Goes 10000 ms past the close, well beyond the video's end, so a countdown still running would
  // add a complete status.
  frame(kVideoMs * 2);
  EXPECT_EQ(log.codes, (Codes{HouseAds::kVideoStart, HouseAds::kVideoClose}));
}

TEST_F(HouseAdsTest, OnlyTheCloseButtonCloses) {
  ads->call(HouseAds::kShowVideo);
  EXPECT_EQ(ads->call(HouseAds::kShowVideo), NativeValue{false}) << "one video at a time";
  tapAt(kStageW / 2.0, kStageH / 2.0);
  auto btn = closeButton();
  Rect b = btn->globalBounds();
  tapAt(b.x + 1, b.y + 1);  // inside the button's box but outside its round face
  frame(0);
  EXPECT_NE(video(), nullptr);
  // A single start also shows that the refused second call sent no status.
  EXPECT_EQ(log.codes, Codes{HouseAds::kVideoStart});
}

TEST_F(HouseAdsTest, ZeroVideoMsCompletesAtOnceAndWaitsForClose) {
  HouseAds::setVideoMs(0);
  ads->call(HouseAds::kShowVideo);
  frame(0);
  EXPECT_EQ(log.codes, (Codes{HouseAds::kVideoStart, HouseAds::kVideoComplete}));
  EXPECT_NE(video(), nullptr);
  tapClose();
  frame(0);
  EXPECT_EQ(log.codes.back(), HouseAds::kVideoClose);
}

TEST_F(HouseAdsTest, DroppingTheContextRemovesWhatItShows) {
  ads->call(HouseAds::kInit);
  ads->call(HouseAds::kShowVideo);
  // The splash and the video, shown side by side.
  EXPECT_EQ(stage->numChildren(), 2);
  ads.reset();
  EXPECT_EQ(stage->numChildren(), 0);
  frame(kVideoMs * 2);  // no ENTER_FRAME handler or status reaches a gone component
}

TEST_F(HouseAdsTest, WithoutAStageTheFlowStillRuns) {
  // Only the component loses the stage; the fixture keeps its own pointer for the last check.
  HouseAds::setStage(nullptr);
  ads->call(HouseAds::kInit);
  ads->call(HouseAds::kShowVideo);
  // One step of 5000 ms makes both ends due in the same frame, and the splash's is expected first.
  frame(std::max(kSplashMs, kVideoMs));
  EXPECT_EQ(log.codes, (Codes{HouseAds::kSplashPresent, HouseAds::kVideoStart, HouseAds::kSplashDismissed,
                              HouseAds::kVideoComplete}));
  EXPECT_EQ(stage->numChildren(), 0);
}
