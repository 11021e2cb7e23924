/*
 * Checks a prompt that guards an action behind a rewarded video. show() takes a slot and a game
 * number, a tap asks the native side for an ad, and the report of how the ad closed decides
 * whether the slot is called. A fake ad component stands for the native side, so each test chooses
 * which ads are ready and sends the reports itself. The prompt's artwork and class come from the
 * real main package, and the last test follows the sound mute through ads and background trips.
 */
#include "ui/WatchVideo.h"

#include <gtest/gtest.h>

#include "controller/ScreenSolution.h"
#include "runtime/assets/AssetMisses.h"
#include "runtime/assets/ClassRegistry.h"
#include "tests/src/controller/AdFlowEnv.h"

namespace {

constexpr int kStageW = 1280, kStageH = 720;  // a smaller stage than the design, so the fit shows

// What the prompt guarded: each call with its params.
struct Guarded : rt::Object {
  std::vector<int> opened;
  void open(int game) { opened.push_back(game); }
};

// The prompt built from the main package on a 1280 x 720 stage, with the fake native side.
class RewardedPrompt : public ::testing::Test {
 protected:
  RewardedPrompt() {
    // Misses are counted across the process, so clearing them here lets a test demand zero for
    // this prompt's own artwork.
    rt::AssetMisses::clear();
    auto main = rt::PackageLoader::loadSync(QUILL_ASSETS "/main");
    EXPECT_TRUE(main.ok()) << main.error;
    if (main.ok()) rt::ClassRegistry::instance().addPackage(main.package);
    // Both the package and the C++ class are registered before create, which joins the artwork to
    // the type under one symbol.
    WatchVideo::registerClass();
    env.h.stage().resize(kStageW, kStageH);
    // Width and height shrink alike: 1280/1920 and 720/1080 are both 2/3.
    ScreenSolution::getInstance().init(env.h.stage(), 1920, 1080);
    prompt = rt::ClassRegistry::instance().create<WatchVideo>(WatchVideo::SYMBOL);
    EXPECT_NE(prompt, nullptr);
    env.h.stage().addChild(prompt);
    env.useFake();
  }
  // Takes the prompt off the stage before the members go. The stage itself is still alive then,
  // because env is declared first and so destroyed last.
  ~RewardedPrompt() override { env.h.stage().removeChild(prompt); }

  // The slot points at the fixture's own Guarded, which therefore has to live as long as the
  // prompt can call it.
  void show(int game = 7) { prompt->show(rt::slot(&Guarded::open, &guarded), game); }
  // Lands at (640, 648), on the page but not on the close button.
  void tapPrompt() { env.h.tap(kStageW / 2.0, kStageH * 0.9); }
  void tapClose() {
    auto at = rt::Harness::centreOf(*prompt->child("btnClose"));
    env.h.tap(at.x, at.y);
  }
  bool soundLive() const { return SoundCtrller::getInstance().liveFx(WatchVideo::FX_WATCH_ADS) != nullptr; }

  AdFlowEnv env;
  std::shared_ptr<WatchVideo> prompt;
  Guarded guarded;
};

}  // namespace

TEST_F(RewardedPrompt, ShowFitsThePageToTheStageAndQueuesItsLine) {
  EXPECT_FALSE(prompt->visible());
  // With this effect at the head of the queue, the prompt's line cannot start at once and shows up
  // as the one waiting.
  SoundCtrller::getInstance().showFx("FX_CLICK");
  show();
  EXPECT_TRUE(prompt->visible());
  const auto& fit = ScreenSolution::getInstance();
  EXPECT_DOUBLE_EQ(prompt->scaleX(), fit.scale);
  EXPECT_DOUBLE_EQ(prompt->scaleY(), fit.scale);
  EXPECT_DOUBLE_EQ(prompt->x(), fit.xOffset);
  EXPECT_DOUBLE_EQ(prompt->y(), fit.yOffset);
  EXPECT_EQ(SoundCtrller::getInstance().waiting(), 1u) << "the line waits behind the effect already queued";
  EXPECT_EQ(rt::AssetMisses::count(), 0u);
}

TEST_F(RewardedPrompt, OnlyAVideoWatchedToItsEndOpensWhatItGuards) {
  show(3);
  tapPrompt();
  ASSERT_EQ(env.fake->count("showVideo"), 1);
  EXPECT_TRUE(prompt->visible()) << "the prompt stays up while the ad runs";
  env.videoClosed(false);
  EXPECT_FALSE(prompt->visible());
  EXPECT_TRUE(guarded.opened.empty());

  // A new number tells the two requests apart: had game 3 survived the unfinished video, it would
  // appear in the list beside 4.
  show(4);
  tapPrompt();
  env.videoClosed(true);
  EXPECT_FALSE(prompt->visible());
  EXPECT_EQ(guarded.opened, std::vector<int>{4});
  env.videoClosed(true);  // a stray second report opens nothing more
  EXPECT_EQ(guarded.opened.size(), 1u);
}

TEST_F(RewardedPrompt, TapsAreIgnoredWhileTheRequestIsPending) {
  show();
  tapPrompt();
  tapPrompt();
  tapClose();
  EXPECT_EQ(env.fake->count("showVideo"), 1);
  EXPECT_TRUE(prompt->visible()) << "the close button waits for the answer too";
  env.videoClosed(true);
  EXPECT_EQ(guarded.opened, std::vector<int>{7});
}

TEST_F(RewardedPrompt, TheCloseButtonStopsTheLineAtOnceAndDropsTheRequest) {
  show();
  // The line goes through the sound queue, so it gets two frames to start before the test asks
  // whether it is live.
  env.h.frames(2);
  ASSERT_TRUE(soundLive());
  tapClose();
  EXPECT_FALSE(soundLive());
  EXPECT_FALSE(prompt->visible());
  EXPECT_EQ(env.fake->count("showVideo"), 0) << "the close tap goes no further";
  // Even a complete video reported now opens nothing, since closing has dropped the slot.
  env.videoClosed(true);
  EXPECT_TRUE(guarded.opened.empty());
}

TEST_F(RewardedPrompt, AfterAStandInInterstitialTheNextTapAsksForAVideoAgain) {
  env.fake->videoReady = false;
  env.fake->interstitialReady = true;
  show();
  tapPrompt();
  // The second tap falls while the interstitial is pending and must not ask for another.
  tapPrompt();
  EXPECT_EQ(env.fake->count("showInterstitial"), 1);
  // The report says complete, yet its type is interstitial, so it earns nothing. It only ends the
  // pending state, which leaves the prompt up and ready for the next tap.
  env.report({{"type", "interstitial"}, {"action", "closed"}, {"complete", "true"}});
  EXPECT_TRUE(prompt->visible());
  EXPECT_TRUE(guarded.opened.empty());
  env.fake->videoReady = true;
  tapPrompt();
  EXPECT_EQ(env.fake->count("showVideo"), 1);
  env.videoClosed(true);
  EXPECT_EQ(guarded.opened, std::vector<int>{7});
}

TEST_F(RewardedPrompt, WithoutAnAdSdkWhatItGuardsOpensAtOnceAndThePromptStaysHidden) {
  FakeAdComponent::uninstall();
  // The flow is reset after the fake is removed, so nothing set up by the fixture's useFake
  // carries over into show().
  AdFlowEnv::resetFlow();
  show(5);
  EXPECT_FALSE(prompt->visible());
  EXPECT_EQ(guarded.opened, std::vector<int>{5});
  EXPECT_FALSE(soundLive());
}

TEST_F(RewardedPrompt, TheAdMuteHoldsThroughABackgroundTripDuringTheVideo) {
  // The shell's background rule: deactivation mutes, activation unmutes.
  auto& sound = SoundCtrller::getInstance();
  rt::Object shell;
  env.h.stage().addEventListener(rt::Event::DEACTIVATE, [&](rt::Event&) { sound.autoMute(true); }, &shell);
  env.h.stage().addEventListener(rt::Event::ACTIVATE, [&](rt::Event&) { sound.autoMute(false); }, &shell);
  sound.showMusic("sd_bg_game");
  show();
  tapPrompt();
  // The ad and the background each hold a mute of their own. Sound returns only when neither is
  // left, whichever ends first.
  EXPECT_TRUE(sound.muted());
  EXPECT_EQ(sound.musicVolume(), 0);
  env.h.stage().deactivate();
  env.h.frames(5);
  env.h.stage().activate();
  env.h.frames(5);
  EXPECT_TRUE(sound.muted()) << "coming back from the background does not unmute the ad";
  EXPECT_TRUE(env.sound->isMuted()) << "what is heard stays silent";
  EXPECT_EQ(sound.musicVolume(), 0);
  EXPECT_EQ(sound.fxVolume(), 0);
  env.videoClosed(true);
  EXPECT_FALSE(sound.muted());
  EXPECT_FALSE(env.sound->isMuted());
  EXPECT_GT(sound.musicVolume(), 0);

  tapPrompt();  // hidden now: nothing happens
  show();
  tapPrompt();
  env.h.stage().deactivate();
  // The ad's mute ends here, but the deactivation's mute still stands, so sound waits for the
  // activation.
  env.videoClosed(false);  // the ad ends while the app is in the background
  EXPECT_TRUE(sound.muted());
  env.h.stage().activate();
  EXPECT_FALSE(sound.muted());
}
