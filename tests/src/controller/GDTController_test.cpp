/*
 * Follows GDTController from start-up through videos, interstitials and the quit dialog, in three
 * settings: without a native bridge, with a fake one that records calls, and with the house ads
 * that draw on the stage. A request goes out through the bridge and its answer comes back later as
 * a report, which the tests send by hand for the fake. Answers collects the callbacks, so a test
 * can see both what was answered and when. Muting of the sound is checked along the way.
 */
#include "controller/GDTController.h"

#include <gtest/gtest.h>

#include "runtime/window/Dialog.h"
#include "runtime/testing/Harness.h"
#include "tests/src/controller/AdFlowEnv.h"

using nlohmann::json;

namespace {

constexpr uint32_t kSplashMs = 500;
constexpr uint32_t kVideoMs = 1000;

// What the ad flow calls back.
struct Answers : rt::Object {
  int continued = 0;
  int interstitials = 0;
  // Kept as a list so that a missing answer differs from a negative one: empty means not answered
  // yet, and a single false means answered without a watched video.
  std::vector<bool> videos;
  void onContinue() { ++continued; }
  void onInterstitial() { ++interstitials; }
  void onVideo(bool watched) { videos.push_back(watched); }
};

class AdFlow : public ::testing::Test {
 protected:
  GDTController& flow() { return GDTController::getInstance(); }
  void askVideo() { flow().showVideo(rt::slot(&Answers::onVideo, &answers)); }

  AdFlowEnv env;
  Answers answers;
};

}  // namespace

TEST_F(AdFlow, WithoutTheBridgeEverythingAnswersAtOnce) {
  ASSERT_FALSE(AirGDT::isSupported());
  flow().init(json{{"appId", "1"}}, rt::slot(&Answers::onContinue, &answers));
  EXPECT_EQ(answers.continued, 1) << "the continuation runs before init returns";
  EXPECT_TRUE(flow().isSplashComplete);
  askVideo();
  EXPECT_EQ(answers.videos, std::vector<bool>{false});
  EXPECT_FALSE(SoundCtrller::getInstance().muted());
  flow().showInterstitial(rt::slot(&Answers::onInterstitial, &answers));
  EXPECT_EQ(answers.interstitials, 1);
  env.h.stage().keyDown(rt::KeyEvent::Key::Back);
  // The dialog opens in a later frame than the key press, so one frame has to pass before its
  // absence means anything.
  env.h.frames(1);
  EXPECT_EQ(rt::Dialog::open(), nullptr) << "no quit dialog without the bridge";
}

TEST_F(AdFlow, StartUpWaitsForTheSplashReportOnce) {
  env.useFake();
  flow().init(json{{"appId", "1105"}}, rt::slot(&Answers::onContinue, &answers));
  ASSERT_EQ(env.fake->names(), std::vector<std::string>{"init"});
  // The settings cross the bridge as one JSON text, so the argument is parsed again before it is
  // compared.
  EXPECT_EQ(json::parse(std::get<std::string>(env.fake->calls[0].args[0]))["appId"], "1105");
  env.h.frames(30);
  EXPECT_EQ(answers.continued, 0);
  EXPECT_FALSE(flow().isSplashComplete);
  env.report({{"type", "splash"}, {"action", "dismissed"}});
  EXPECT_EQ(answers.continued, 1);
  EXPECT_TRUE(flow().isSplashComplete);
  // A second splash report must not run the continuation again, or the app would start up twice.
  env.report({{"type", "splash"}});
  EXPECT_EQ(answers.continued, 1);
}

TEST_F(AdFlow, AVideoAnswersOnlyWhenItCloses) {
  env.useFake();
  for (bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "closed early");
    answers.videos.clear();
    askVideo();
    // The fake keeps its calls over both rounds, so the count goes from 1 to 2.
    EXPECT_EQ(env.fake->count("showVideo"), watched ? 1 : 2);
    EXPECT_TRUE(flow().isVideoPending());
    EXPECT_TRUE(SoundCtrller::getInstance().muted());
    env.h.frames(10);
    EXPECT_TRUE(answers.videos.empty());
    env.videoClosed(watched);
    EXPECT_EQ(answers.videos, std::vector<bool>{watched});
    EXPECT_FALSE(flow().isVideoPending());
    EXPECT_FALSE(SoundCtrller::getInstance().muted());
  }
  env.videoClosed(true);  // a report nobody waits for only unmutes
  EXPECT_EQ(answers.videos.size(), 1u);
}

TEST_F(AdFlow, AnInterstitialStandsInWithoutAnsweringTheVideo) {
  env.useFake();
  // With no video ready and an interstitial ready, the request falls back to the interstitial. It
  // does not mute the sound, and although its closing report says complete, the one who asked for
  // the video hears nothing.
  env.fake->videoReady = false;
  env.fake->interstitialReady = true;
  askVideo();
  ASSERT_EQ(env.fake->calls.back().name, "showInterstitial");
  EXPECT_EQ(env.fake->calls.back().args, rt::NativeArgs{false});
  EXPECT_TRUE(flow().isVideoPending());
  EXPECT_FALSE(SoundCtrller::getInstance().muted());
  env.report({{"type", "interstitial"}, {"action", "closed"}, {"complete", "true"}});
  EXPECT_FALSE(flow().isVideoPending());
  EXPECT_TRUE(answers.videos.empty()) << "the receiver stays pending";
  env.fake->videoReady = true;
  // The new request takes the place of the one left waiting: one closed video gives one answer,
  // not two.
  askVideo();
  env.videoClosed(true);
  EXPECT_EQ(answers.videos, std::vector<bool>{true});
}

TEST_F(AdFlow, NothingReadyAnswersFalseAtOnce) {
  env.useFake();
  env.fake->videoReady = false;
  askVideo();
  EXPECT_EQ(answers.videos, std::vector<bool>{false});
  EXPECT_EQ(env.fake->count("showVideo") + env.fake->count("showInterstitial"), 0);
  EXPECT_FALSE(flow().isVideoPending());
}

TEST_F(AdFlow, ShowInterstitialCompletesAtOnceAndShowsNothing) {
  env.useFake();
  // Set by hand, so that the check below shows the call clearing it.
  flow().isAdShowed = true;
  flow().showInterstitial(rt::slot(&Answers::onInterstitial, &answers));
  EXPECT_EQ(answers.interstitials, 1);
  EXPECT_FALSE(flow().isAdShowed);
  EXPECT_EQ(env.fake->count("showInterstitial"), 0);
}

TEST_F(AdFlow, TheQuitDialogAsksOnBackAndHomeAndNoKeepsTheAppRunning) {
  env.useFake();
  // Getting the instance is enough for the keys to be answered; init() is not called in this test.
  flow();
  bool flushed = false;
  // The hook tells a real exit from a dismissed dialog, because it must not run when the answer is
  // no.
  rt::System::onBeforeExit([&] { flushed = true; });
  for (auto key : {rt::KeyEvent::Key::Back, rt::KeyEvent::Key::Home}) {
    env.h.stage().keyDown(key);
    env.h.frames(1);
    const rt::DialogRequest* dialog = rt::Dialog::open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title, "退出?");
    EXPECT_EQ(dialog->message, "你确定要退出游戏吗？");
    EXPECT_EQ(dialog->yesText, "是的");
    EXPECT_EQ(dialog->noText, "不");
    rt::Dialog::answer(false);
    env.h.frames(2);
    EXPECT_FALSE(rt::System::exitRequested());
  }
  env.h.stage().keyDown(rt::KeyEvent::Key::Other);
  env.h.frames(1);
  EXPECT_EQ(rt::Dialog::open(), nullptr);
  EXPECT_FALSE(flushed);
}

TEST_F(AdFlow, YesRunsTheBeforeExitHooksAndExits) {
  env.useFake();
  flow();
  bool flushed = false;
  rt::System::onBeforeExit([&] { flushed = true; });
  // The event is built here and not sent through keyDown(), so that its state can be read after
  // the dispatch.
  rt::KeyEvent key(rt::KeyEvent::KEY_DOWN, rt::KeyEvent::Key::Back);
  env.h.stage().dispatchEvent(key);
  EXPECT_FALSE(key.isDefaultPrevented()) << "the key keeps its default";
  env.h.frames(1);
  ASSERT_TRUE(rt::Dialog::answer(true));
  env.h.frames(1);
  EXPECT_TRUE(flushed);
  EXPECT_TRUE(rt::System::exitRequested());
}

TEST_F(AdFlow, TheHouseAdComponentDrivesTheWholeFlow) {
  env.useHouseAds(kSplashMs, kVideoMs);
  ASSERT_TRUE(AirGDT::isSupported());
  flow().init(json{{"appId", "1105"}}, rt::slot(&Answers::onContinue, &answers));
  // Half of the 500 ms splash has passed, so start-up still waits. The next wait brings the total
  // to 750 ms, past its end.
  env.h.wait(kSplashMs / 2);
  EXPECT_EQ(answers.continued, 0);
  env.h.wait(kSplashMs);
  EXPECT_EQ(answers.continued, 1);

  for (bool watched : {false, true}) {
    SCOPED_TRACE(watched ? "watched" : "closed early");
    answers.videos.clear();
    askVideo();
    env.h.frames(2);
    // The house ad puts its close button on the stage, so the test finds it by name and taps it as
    // a user would.
    auto close = env.h.find("*/" + std::string(rt::HouseAds::kCloseButton));
    ASSERT_NE(close, nullptr);
    // Waiting 1100 ms gets past the 1000 ms video, so closing counts as watched. In the other
    // round the button is tapped after two frames, and the answer is false.
    if (watched) env.h.wait(kVideoMs + 100);
    EXPECT_TRUE(SoundCtrller::getInstance().muted());
    auto at = rt::Harness::centreOf(*close);
    env.h.tap(at.x, at.y);
    env.h.frames(2);
    EXPECT_EQ(answers.videos, std::vector<bool>{watched});
    EXPECT_FALSE(SoundCtrller::getInstance().muted());
  }
}
