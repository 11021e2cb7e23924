// The food cartoon player on the scripted video backend: what the bar's events do to the stream, which
// layers it hides and gives back, the plane it takes, the bar's hiding, and a cartoon that cannot play.
// The daily task past 10 s is played through in the scenario food_cartoon.
#include <gtest/gtest.h>

#include "MainApp.h"
#include "abc_food/ui/MoviePlayer.h"
#include "abc_food/ui/ProgressBar.h"
#include "controller/ScreenSolution.h"
#include "events/ExEvent.h"
#include "runtime/assets/ClassRegistry.h"
#include "runtime/assets/PackageLoader.h"
#include "runtime/video/ScriptedVideoBackend.h"
#include "tests/src/controller/AdFlowEnv.h"
#include "tests/src/vo/StoreFixture.h"
#include "vo/GameData.h"

namespace {

class MoviePlayerTest : public StoreFixture {
 protected:
  // Order matters: the main package and the ProgressBar class are registered, and the screen and
  // backend set, before any test calls show().
  void SetUp() override {
    StoreFixture::SetUp();
    rt::PackageLoader::setRoot(QUILL_ASSETS);
    auto main = rt::PackageLoader::loadSync("main");
    ASSERT_TRUE(main.ok()) << main.error;
    rt::ClassRegistry::instance().addPackage(main.package);
    rt::ClassRegistry::instance().addOnce<ProgressBar>(ProgressBar::CLASS);
    GameData::init(env.h.stagePtr());
    ScreenSolution::getInstance().init(env.h.stage(), 1920, 1080);
    rt::Videos::setBackend(videos);
    for (auto* layer : {&screen, &back, &hidden}) {
      *layer = std::make_shared<rt::DisplayContainer>();
      shell->addChild(*layer);
    }
    // The name is all that sets this layer apart from screen, and it is the one that must stay
    // visible.
    back->setName(MainApp::BACK_BUTTON_NAME);
    hidden->setVisible(false);
    // Index 1 puts the player above screen but below the back button and the hidden layer.
    shell->addChildAt(player, 1);
    env.h.stage().addChild(shell);
  }
  void TearDown() override {
    // Closes a player that a test left open, while its layers and the scripted backend still
    // exist.
    if (player->visible()) player->onClose();
    env.h.stage().removeChild(shell);
    shell->removeChild(player);
    rt::Videos::setBackend(nullptr);
    rt::PackageLoader::setRoot("build/assets");
    StoreFixture::TearDown();
  }
  // The newest stream, or null as long as none has been opened.
  std::shared_ptr<rt::ScriptedVideoStream> scripted() {
    auto streams = videos->streams();
    return streams.empty() ? nullptr : streams.back();
  }
  // Sends the event from the bar itself, so no button has to be hit; a negative position means the
  // event carries none.
  void bar(const char* action, double position = -1) {
    ExEvent e(ProgressBar::EVENT_PB);
    e._data["action"] = action;
    if (position >= 0) e._data["position"] = position;
    player->playBar()->dispatchEvent(e);
  }

  AdFlowEnv env;
  std::shared_ptr<rt::ScriptedVideoBackend> videos = std::make_shared<rt::ScriptedVideoBackend>();
  std::shared_ptr<rt::DisplayContainer> shell = std::make_shared<rt::DisplayContainer>();
  std::shared_ptr<rt::DisplayContainer> screen, back, hidden;
  std::shared_ptr<MoviePlayer> player = std::make_shared<MoviePlayer>();
};

TEST_F(MoviePlayerTest, ShowHidesOtherLayersButTheBackButtonAndCloseGivesThemBack) {
  player->show();
  EXPECT_FALSE(screen->visible());
  EXPECT_TRUE(back->visible());
  player->onClose();
  EXPECT_TRUE(screen->visible());
  EXPECT_FALSE(hidden->visible()) << "a layer hidden before stays hidden";
}

TEST_F(MoviePlayerTest, TheCartoonStartsOnceConnectedAndRepeatsAtItsEnd) {
  player->show();
  env.h.frames(2);
  auto s = scripted();
  ASSERT_NE(s, nullptr);
  EXPECT_NE(s->address().find("swfs/video"), std::string::npos);
  EXPECT_TRUE(env.h.stage().videoPlane()->attached());
  const rt::Rect vp = env.h.stage().videoPlane()->viewport();
  // The plane is wider than the 1920 stage and centred on it, so its left edge is at -215.
  EXPECT_NEAR(vp.x, (1920 - 2350) / 2.0, 0.01);
  EXPECT_NEAR(vp.width, 2350, 0.01);
  // 12.5 s of a 12 s cartoon leaves about 0.5 s of the second pass, below the limit of 1.0.
  env.h.wait(12500);  // the sidecar says 12 s
  EXPECT_LT(s->time(), 1.0) << "played again from the start";
  // Exactly two play commands: the start and one repeat.
  EXPECT_EQ(std::count_if(s->commands().begin(), s->commands().end(),
                          [](const std::string& c) { return c.rfind("play ", 0) == 0; }), 2);
}

TEST_F(MoviePlayerTest, BarActionsDriveTheStream) {
  player->show();
  env.h.frames(2);
  auto s = scripted();
  ASSERT_NE(s, nullptr);
  struct Step {
    const char* action;
    double position;
    const char* command;  // the stream's last command afterwards
    bool playing;
  };
  // Each step continues from the state the previous one left. Seek 0.5 of 12 s gives 6.000 and
  // stays paused. During a drag the stream is paused although the player still reports playing,
  // and the seek in it ends with a resume.
  const Step steps[] = {
      {"Pause", -1, "pause", false},    {"Seek", 0.5, "seek 6.000", false}, {"Play", -1, "resume", true},
      {"DragStart", -1, "pause", true}, {"Seek", 0.25, "resume", true},     {"DragStop", -1, "resume", true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.action);
    bar(step.action, step.position);
    EXPECT_EQ(s->commands().back(), step.command);
    EXPECT_EQ(player->isPlaying(), step.playing);
  }
}

TEST_F(MoviePlayerTest, BarSlidesAwayAfter3000MsAndAPressBringsItBack) {
  player->show();
  env.h.wait(2900);
  EXPECT_TRUE(player->isPBarShow());
  // At 3300 ms the bar already counts as hidden while it may still be sliding; the next 400 ms let
  // it reach its end position.
  env.h.wait(400);
  EXPECT_FALSE(player->isPBarShow());
  env.h.wait(400);
  EXPECT_NEAR(player->playBar()->y(), ProgressBar::BAR_HEIGHT, 0.01);
  env.h.tap(960, 400);
  env.h.wait(400);
  EXPECT_TRUE(player->isPBarShow());
  EXPECT_NEAR(player->playBar()->y(), 0, 0.01);
}

TEST_F(MoviePlayerTest, AnUndecodableCartoonLeavesTheBackButtonAndNoCrash) {
  // The fault is tied to the file's path and scripted before show(), which is what opens the
  // stream.
  videos->script((std::filesystem::path(QUILL_ASSETS) / "swfs/video.mp4").string(),
                 {.fault = rt::ScriptedMedia::Fault::Undecodable});
  player->show();
  env.h.wait(2000);
  EXPECT_TRUE(back->visible());
  // The stream was created but is not active, so the failure lies in decoding and not in a missing
  // stream.
  EXPECT_FALSE(scripted()->active());
  player->onClose();
  EXPECT_TRUE(screen->visible());
}

}  // namespace
