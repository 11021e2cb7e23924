/*
 * Drives the ad component through its extension calls and checks the status events and stage
 * children that result, on a clock the tests move by hand. A status is queued on the MainQueue and
 * reaches StatusLog only when the queue is drained, so a test runs frame() or drains the queue
 * before it reads new reports. Views are found on the stage by name and closed with simulated
 * taps.
 */
#include "runtime/ads/HouseAds.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "runtime/app/Clock.h"
#include "runtime/app/MainQueue.h"

using namespace rt;
using nlohmann::json;

namespace {

constexpr uint32_t kSplashMs = 2000;
constexpr uint32_t kVideoMs = 5000;
constexpr int kStageW = 1920, kStageH = 1080;

// Every status the context dispatched: "ads" reports decoded, "log" lines kept as text.
struct StatusLog : Object {
  std::vector<json> reports;
  std::vector<std::string> logs;
  std::vector<std::string> others;
  void onStatus(StatusEvent& e) {
    if (e.code == HouseAds::kAdsCode) {
      // Decoding makes the comparison independent of key order and spacing; text that is not JSON
      // throws and fails the test.
      reports.push_back(json::parse(e.level));
    } else if (e.code == HouseAds::kLogCode) {
      logs.push_back(e.level);
    } else {
      others.push_back(e.code);
    }
  }
};

using Reports = std::vector<json>;
const json kSplash = {{"type", "splash"}};
const json kVideoStart = {{"type", "video"}, {"action", "start"}};
// "complete" is the text "true", not a JSON boolean; a boolean would not compare equal.
const json kWatched = {{"type", "video"}, {"action", "complete"}, {"complete", "true"}};
const json kNotWatched = {{"type", "video"}, {"action", "complete"}, {"complete", "false"}};

// The ad component on a stage, on a manual clock, as the app's ad bridge would use it.
class HouseAdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Work left in the queue by an earlier test would otherwise run inside this one.
    MainQueue::instance().drain();
    Clock::install(&clock);
    stage = std::make_shared<Stage>(kStageW, kStageH);
    HouseAds::registerComponent();
    // Stage and durations are static settings that some tests change, so they are set again before
    // each test.
    HouseAds::setStage(stage);
    HouseAds::setSplashMs(kSplashMs);
    HouseAds::setVideoMs(kVideoMs);
    // Creation goes by id, so the component has to be registered before this.
    ads = NativeExtension::create(HouseAds::kExtensionId);
    ASSERT_NE(ads, nullptr);
    ads->addEventListener(StatusEvent::STATUS, slot(&StatusLog::onStatus, &log));
  }
  void TearDown() override {
    // The component goes first, while the stage, the log and the manual clock it works with still
    // exist.
    ads.reset();
    NativeExtension::unregisterAll();
    MainQueue::instance().drain();
    // The installed clock is a member of the fixture; leaving it installed would keep a pointer to
    // a destroyed object.
    Clock::install(nullptr);
  }
  // One frame: queued completions, then ENTER_FRAME, then what that posted.
  void frame(double ms) {
    clock.advance(ms);
    MainQueue::instance().drain();
    EventDispatcher::broadcastEnterFrame();
    // Delivers what the ENTER_FRAME handlers have just posted, so a test can read the log right
    // after frame() returns.
    MainQueue::instance().drain();
  }
  std::shared_ptr<DisplayContainer> video() const { return stage->getChild<DisplayContainer>(HouseAds::kVideoName); }
  std::shared_ptr<DisplayObject> closeButton() const {
    auto v = video();
    return v ? v->getChildByName(HouseAds::kCloseButton) : nullptr;
  }
  std::string countdown() const { return video()->getChild<TextField>(HouseAds::kCountdownName)->text(); }
  void tapAt(double x, double y) {
    stage->pointerDown(x, y);
    stage->pointerUp(x, y);
  }
  void tapClose() {
    auto btn = closeButton();
    // A failed ASSERT leaves only this helper; the calling test goes on and fails at its own
    // checks.
    ASSERT_NE(btn, nullptr);
    // The centre is taken from the global bounds, so the tap lands on the button wherever the view
    // places it.
    Rect b = btn->globalBounds();
    tapAt(b.x + b.width / 2, b.y + b.height / 2);
  }

  ManualClock clock;
  std::shared_ptr<Stage> stage;
  std::shared_ptr<NativeExtension> ads;
  StatusLog log;
};

}  // namespace

TEST_F(HouseAdsTest, AnswersEachCallOfTheBridgeAndReportsAsTheNativeSideMust) {
  struct Case {
    std::string call;
    NativeArgs args;
    NativeValue answer;
    Reports reports;
  };
  // The names are written out as text, which pins the exact spelling the bridge uses. An empty
  // answer stands for a call that returns nothing, and an empty report list means that no status
  // may follow.
  const Case cases[] = {
      {"isVideoReady", {}, true, {}},
      {"isInterstitialReady", {}, false, {}},
      {"showInterstitial", {false}, {}, {{{"type", "interstitial"}, {"action", "closed"}, {"complete", "false"}}}},
      {"showNative", {}, {}, {{{"type", "native"}, {"action", "complete"}}}},
      {"makeToast", {std::string("Saved"), int64_t{1}}, {}, {}},
      {"hideBanner", {true}, {}, {}},
      {"setBannerPosition", {int64_t{2}}, {}, {}},
      {"removeAds", {}, {}, {}},
      {"share2Wechat", {}, {}, {}},
      {"initAds", {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    // Each row is compared with its own reports only, so those of the row before must go.
    log.reports.clear();
    EXPECT_EQ(ads->call(c.call, c.args), c.answer);
    EXPECT_TRUE(log.reports.empty()) << "status is never dispatched inside call()";
    frame(0);
    EXPECT_EQ(log.reports, c.reports);
  }
  EXPECT_TRUE(log.others.empty());
  EXPECT_EQ(stage->numChildren(), 1) << "only the toast shows";
}

TEST_F(HouseAdsTest, UnknownCallsAndBadToastArgumentsAnswerAnError) {
  // One unknown name, then a toast without arguments and a toast given a number where the text
  // belongs.
  for (auto [name, args] : std::vector<std::pair<std::string, NativeArgs>>{
           {"showBanner", {}}, {"makeToast", {}}, {"makeToast", {int64_t{1}}}}) {
    SCOPED_TRACE(name);
    auto answer = ads->call(name, args);
    ASSERT_TRUE(std::holds_alternative<NativeError>(answer));
    EXPECT_NE(std::get<NativeError>(answer).message.find(name), std::string::npos);
  }
  EXPECT_EQ(stage->numChildren(), 0);
}

TEST_F(HouseAdsTest, VideoIsReadyBeforeAndAfterInit) {
  EXPECT_EQ(ads->call(HouseAds::kIsVideoReady), NativeValue{true});
  // Init puts up the splash, so the second question is asked while it shows.
  ads->call(HouseAds::kInit, {std::string(R"({"appId":"x"})")});
  EXPECT_EQ(ads->call(HouseAds::kIsVideoReady), NativeValue{true});
}

TEST_F(HouseAdsTest, InitShowsTheSplashForSplashMsThenReportsItOnce) {
  EXPECT_EQ(ads->call(HouseAds::kInit, {std::string("{}")}), NativeValue{});
  ASSERT_NE(stage->getChildByName(HouseAds::kSplashName), nullptr);
  // At 1999 ms the splash must still be up and unreported.
  frame(kSplashMs - 1);
  EXPECT_TRUE(log.reports.empty());
  ads->call(HouseAds::kInit, {std::string("{}")});  // a second init while it shows changes nothing
  // Reaches exactly 2000 ms. Had the second init restarted the timer, the splash would last until
  // 3999 ms and the report below would be missing.
  frame(1);
  EXPECT_EQ(log.reports, Reports{kSplash});
  EXPECT_EQ(stage->getChildByName(HouseAds::kSplashName), nullptr);

  // Once the splash has gone, another init must neither show nor report it again; the two long
  // frames leave time for a wrong second report to arrive.
  ads->call(HouseAds::kInit, {std::string("{}")});
  frame(kSplashMs * 2);
  frame(kSplashMs * 2);
  EXPECT_EQ(log.reports, Reports{kSplash});
  EXPECT_EQ(stage->numChildren(), 0);
}

TEST_F(HouseAdsTest, SplashIsReportedAtOnceWhenNoneCanShow) {
  // Each row removes one condition for a splash: the first has a stage but a duration of 0, the
  // second has 2000 ms but no stage.
  for (bool withStage : {true, false}) {
    SCOPED_TRACE(withStage ? "0 ms" : "no stage");
    // A context reports its splash once, so each row needs a new one.
    auto fresh = NativeExtension::create(HouseAds::kExtensionId);
    StatusLog freshLog;
    fresh->addEventListener(StatusEvent::STATUS, slot(&StatusLog::onStatus, &freshLog));
    HouseAds::setSplashMs(withStage ? 0 : kSplashMs);
    HouseAds::setStage(withStage ? stage : nullptr);
    fresh->call(HouseAds::kInit);
    // Only the queue is drained and no ENTER_FRAME is sent, so the report cannot depend on a
    // frame.
    MainQueue::instance().drain();
    EXPECT_EQ(freshLog.reports, Reports{kSplash});
    EXPECT_EQ(stage->numChildren(), 0);
  }
}

TEST_F(HouseAdsTest, VideoWatchedToTheEndReportsCompleteTrue) {
  // The second round also shows that the same context can play another video after the first has
  // closed.
  for (auto mode : {Stage::InputMode::Touch, Stage::InputMode::Mouse}) {
    SCOPED_TRACE(mode == Stage::InputMode::Touch ? "touch" : "mouse");
    stage->setInputMode(mode);
    log.reports.clear();
    EXPECT_EQ(ads->call(HouseAds::kShowVideo), NativeValue{});
    frame(0);
    EXPECT_EQ(log.reports, Reports{kVideoStart});
    EXPECT_EQ(countdown(), "Reward in 5");
    // 4000 of the 5000 ms are gone, so 1000 ms remain and the text counts 1.
    frame(kVideoMs - 1000);
    EXPECT_EQ(countdown(), "Reward in 1");
    frame(1000);
    EXPECT_EQ(countdown(), "Reward earned!");
    EXPECT_EQ(log.reports, Reports{kVideoStart}) << "nothing is reported until the video closes";

    tapClose();
    EXPECT_EQ(video(), nullptr);
    // The tap itself takes the video off the stage, but its report is queued and needs this drain.
    frame(0);
    EXPECT_EQ(log.reports, (Reports{kVideoStart, kWatched}));
  }
}

TEST_F(HouseAdsTest, VideoClosedEarlyReportsCompleteFalse) {
  ads->call(HouseAds::kShowVideo);
  // 4999 ms is one short of the full length, so closing now must not count as watched.
  frame(kVideoMs - 1);
  tapClose();
  // Runs well past the full length to show that a closed video does not report again when its time
  // would have ended.
  frame(kVideoMs * 2);
  EXPECT_EQ(log.reports, (Reports{kVideoStart, kNotWatched}));
}

TEST_F(HouseAdsTest, CloseTappedWhenTheTimeIsUpCountsAsWatchedEvenBeforeTheFrame) {
  ads->call(HouseAds::kShowVideo);
  frame(0);
  // Time passes without a frame, so no ENTER_FRAME handler has noticed the end yet; the result of
  // the tap has to come from the clock.
  clock.advance(kVideoMs);
  tapClose();
  frame(0);
  EXPECT_EQ(log.reports, (Reports{kVideoStart, kWatched}));
}

TEST_F(HouseAdsTest, OnlyTheCloseButtonClosesAndOneVideoShowsAtATime) {
  ads->call(HouseAds::kShowVideo);
  // The second call while a video shows adds no child and, as the last check proves, no second
  // start report.
  ads->call(HouseAds::kShowVideo);
  EXPECT_EQ(stage->numChildren(), 1);
  tapAt(kStageW / 2.0, kStageH / 2.0);
  Rect b = closeButton()->globalBounds();
  tapAt(b.x + 1, b.y + 1);  // inside the button's box but outside its round face
  frame(0);
  EXPECT_NE(video(), nullptr);
  EXPECT_EQ(log.reports, Reports{kVideoStart});
}

TEST_F(HouseAdsTest, ZeroVideoMsIsWatchedAtOnceAndWaitsForClose) {
  HouseAds::setVideoMs(0);
  ads->call(HouseAds::kShowVideo);
  frame(0);
  EXPECT_EQ(countdown(), "Reward earned!");
  // Even with no time to wait, the start is reported alone and the result is held back until the
  // close.
  EXPECT_EQ(log.reports, Reports{kVideoStart});
  tapClose();
  frame(0);
  EXPECT_EQ(log.reports, (Reports{kVideoStart, kWatched}));
}

TEST_F(HouseAdsTest, VideoWithoutAStageReportsNotWatchedAtOnce) {
  HouseAds::setStage(nullptr);
  ads->call(HouseAds::kShowVideo);
  // With nothing to show there is no start report either, only the result.
  MainQueue::instance().drain();
  EXPECT_EQ(log.reports, Reports{kNotWatched});
}

TEST_F(HouseAdsTest, ToastShowsAtTheBottomOverTheAppAndGoes) {
  // A filled page under the toast gives the later hit test something to find beneath it.
  auto page = std::make_shared<DisplayContainer>();
  page->graphics().beginFill(0x00ff00);
  page->graphics().drawRect(0, 0, kStageW, kStageH);
  page->graphics().endFill();
  stage->addChild(page);
  ads->call(HouseAds::kMakeToast, {std::string("Picture saved"), int64_t{1}});
  auto toast = stage->getChild<DisplayContainer>(HouseAds::kToastName);
  ASSERT_NE(toast, nullptr);
  Rect b = toast->globalBounds();
  EXPECT_GT(b.y, kStageH / 2.0);
  EXPECT_LE(b.y + b.height, kStageH);
  EXPECT_NEAR(b.x + b.width / 2, kStageW / 2.0, 1);
  auto text = toast->getChild<TextField>(house_ad_views::kToastTextName);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "Picture saved");
  EXPECT_EQ(text->color(), 0xffffffu);
  EXPECT_EQ(stage->hitTarget(b.x + b.width / 2, b.y + b.height / 2), page) << "a toast never takes a tap";

  // Adding this page puts it above the toast, so the check after the next frame passes only if the
  // toast has moved back to the top.
  stage->addChild(std::make_shared<DisplayContainer>());  // a page opened later
  frame(HouseAds::kToastMs - 1);
  EXPECT_EQ(stage->getChildIndex(toast.get()), stage->numChildren() - 1) << "the toast stays on top";
  // Completes kToastMs exactly, so the toast has to be gone at its full time and not a frame
  // later.
  frame(1);
  EXPECT_EQ(stage->getChildByName(HouseAds::kToastName), nullptr);
}

TEST_F(HouseAdsTest, ANewToastReplacesTheOneShowing) {
  ads->call(HouseAds::kMakeToast, {std::string("one"), int64_t{1}});
  frame(HouseAds::kToastMs / 2);
  ads->call(HouseAds::kMakeToast, {std::string("two"), int64_t{1}});
  ASSERT_EQ(stage->numChildren(), 1);
  // The first toast's time has now run out while about half of the second's is left; a timer
  // carried over from the first would already have removed the text "two".
  frame(HouseAds::kToastMs / 2 + 1);
  auto toast = stage->getChild<DisplayContainer>(HouseAds::kToastName);
  ASSERT_NE(toast, nullptr) << "the second toast has its own time";
  EXPECT_EQ(toast->getChild<TextField>(house_ad_views::kToastTextName)->text(), "two");
}

TEST_F(HouseAdsTest, LongToastTextWrapsInsideTheStage) {
  std::string text;
  // Builds 300 characters, a text meant to need more than one line.
  for (int i = 0; i < 60; ++i) text += "word ";
  ads->call(HouseAds::kMakeToast, {text, int64_t{1}});
  Rect b = stage->getChildByName(HouseAds::kToastName)->globalBounds();
  EXPECT_GE(b.x, 0);
  EXPECT_LE(b.x + b.width, kStageW);
}

TEST_F(HouseAdsTest, DroppingTheContextRemovesWhatItShowsAndSendsNothing) {
  ads->call(HouseAds::kInit);
  ads->call(HouseAds::kShowVideo);
  ads->call(HouseAds::kMakeToast, {std::string("bye"), int64_t{1}});
  // Splash, video and toast are separate children and can show together.
  EXPECT_EQ(stage->numChildren(), 3);
  // No frame has run since the calls, so the video's start report is still queued here; it must be
  // dropped with the context and not delivered by the next drain.
  ads.reset();
  EXPECT_EQ(stage->numChildren(), 0);
  frame(kVideoMs * 2);  // no ENTER_FRAME handler or status reaches a gone component
  EXPECT_TRUE(log.reports.empty());
}
