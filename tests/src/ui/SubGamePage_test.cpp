/*
 * Drives the game host through the life of one mini-game, from loading under a curtain to the win,
 * the quit, the failed load or the close from outside. Play needs two events, the package's
 * arrival and the curtain's last frame, and the first two tests take them in either order. One
 * second after the start the host asks for the back button, and a win or quit before that cancels
 * the request. The tests act on the host and the game, then read the recorded events, music and
 * game counts.
 */
#include "ui/SubGamePage.h"
#include "runtime/app/Random.h"

#include <set>

#include "log.h"
#include "tests/src/ui/HostFixture.h"
#include "ui/SelectHooks.h"

using hostfx::HostFixture;

namespace {

class GameHost : public HostFixture {
 protected:
  // Fetched rather than built, so the test and the code it drives share one host.
  std::shared_ptr<SubGamePage> host = SubGamePage::getInstance();
};

}  // namespace

TEST_F(GameHost, PackageFirstStartsPlayWhenTheCurtainEnds) {
  // A leftover word is planted so that the empty value after createGame shows the host clears it.
  GameData::unlockWord = "Egg";
  host->createGame(1);
  EXPECT_EQ(GameData::unlockWord, "");
  EXPECT_EQ(index->current, 1);
  EXPECT_EQ(host->parent(), popups.get());
  EXPECT_TRUE(curtain->isPlaying());
  ASSERT_TRUE(loaded());
  auto g = game();
  ASSERT_TRUE(g);
  EXPECT_EQ(g->steps, (std::vector<std::string>{"ctor", "init with view", "postInit"}));
  EXPECT_EQ(host->getChildAt(0), g->getView()) << "the game's clip is the host's bottom-most child";
  // Three frames less than the curtain's length leaves it unfinished although the game is already
  // built. A start counted here would mean the host waits for the package alone.
  h.frames(curtain->totalFrames() - 3);
  EXPECT_EQ(g->starts, 0) << "the curtain is still running";
  finishCurtain();
  EXPECT_EQ(g->starts, 1);
  auto music = lastMusic();
  EXPECT_TRUE(music == "sd_bg_game1" || music == "sd_bg_game2") << music;
}

TEST_F(GameHost, CurtainFirstStartsPlayWhenThePackageArrives) {
  host->createGame(1);
  curtain->gotoAndStop(curtain->totalFrames());  // the curtain's last frame, before the loader could answer
  EXPECT_FALSE(game());
  ASSERT_TRUE(loaded());
  auto g = game();
  ASSERT_TRUE(g);
  EXPECT_EQ(g->starts, 1) << "play starts as the game is built";
  // Two more seconds' worth of stepping would expose a second start, should both the curtain and
  // the package trigger one.
  h.frames(120);
  EXPECT_EQ(g->starts, 1);
}

TEST_F(GameHost, BackButtonIsAskedForOneSecondAfterTheStart) {
  auto g = playGame();
  EXPECT_EQ(popupShowed.count, 0);
  // The wait overshoots the one-second delay by 100 ms, so the request must have come exactly
  // once.
  h.wait(1100);
  EXPECT_EQ(popupShowed.count, 1);
  EXPECT_EQ(popupShowed.last->target(), host.get());
}

TEST_F(GameHost, WinCountsThePlayAndSlidesTheWinPageUp) {
  auto g = playGame();
  // 300 ms keeps the win inside the first second. The later 1500 ms brings the clock to about 1800
  // ms, well past the moment when an uncancelled request would have fired.
  h.wait(300);
  g->win();
  EXPECT_EQ(index->counted, std::vector<int>{1});
  EXPECT_TRUE(host->isGameComplete());
  EXPECT_EQ(lastMusic(), "sd_bg_game");
  auto win = WinPage::getInstance();
  EXPECT_EQ(win->parent(), popups.get());
  EXPECT_GE(win->y(), 1080) << "the win page starts below the screen";
  EXPECT_FALSE(host->isClosed()) << "the game stays under the win page";
  g->win();
  EXPECT_EQ(index->counted.size(), 1u) << "a second win is not heard";
  h.wait(1500);
  EXPECT_EQ(popupShowed.count, 0) << "a win within the first second drops the back button's request";
  EXPECT_GE(hideBack.count, 1);
}

TEST_F(GameHost, QuitClosesTheHostAndRefreshesTheCarousel) {
  auto g = playGame();
  h.wait(200);
  g->quit();
  EXPECT_TRUE(host->isClosed());
  EXPECT_TRUE(g->destroyed());
  EXPECT_FALSE(g->getView());
  EXPECT_EQ(host->numChildren(), 0);
  EXPECT_EQ(hideBack.count, 1);
  EXPECT_EQ(carouselUpdates, 1);
  EXPECT_FALSE(host->curGame());
  EXPECT_EQ(lastMusic(), "sd_bg_game");
  h.wait(1500);
  EXPECT_EQ(popupShowed.count, 0) << "a quit within the first second drops the back button's request";
  // The test still holds the game after the close, so it can send a late win and see that the host
  // no longer listens.
  g->win();
  EXPECT_TRUE(index->counted.empty()) << "a closed game's win has no effect";
}

TEST_F(GameHost, FailedLoadsCloseTheHostWithALogLine) {
  struct Case {
    int game;
    const char* logged;
  };
  // Game 2 fails at the package and game 3 at the lookup of its class. loaded() holds for both, so
  // it tells that the loader has answered, not that a game exists.
  for (const Case& c : {Case{2, "failed to load"}, Case{3, "no game NoSuchGame"}}) {
    SCOPED_TRACE(c.game);
    // The counter adds up over closes, so it restarts for each case.
    carouselUpdates = 0;
    LogCapture logs;
    host->createGame(c.game);
    ASSERT_TRUE(loaded());
    h.frames(1);
    EXPECT_TRUE(host->isClosed());
    EXPECT_EQ(carouselUpdates, 1);
    EXPECT_TRUE(logs.contains("[SubGamePage] closing the game:")) << c.logged;
    EXPECT_TRUE(logs.contains(c.logged));
    // The curtain outlives the failed game. Its end must neither start play nor lead to a back
    // button request.
    finishCurtain();
    h.wait(1500);
    EXPECT_EQ(popupShowed.count, 0);
    EXPECT_FALSE(host->curGame());
  }
}

TEST_F(GameHost, BackButtonCloseDestroysTheGameAndLeavesTheLayer) {
  auto g = playGame();
  h.wait(1100);
  // A close from outside destroys the game as quit does, but leaves the carousel alone: 0 updates
  // here against 1 after quit.
  host->onClose();
  EXPECT_TRUE(host->isClosed());
  EXPECT_TRUE(g->destroyed());
  EXPECT_EQ(carouselUpdates, 0) << "the shell refreshes the carousel after its own close";
}

TEST_F(GameHost, TryCompleteWithoutAWinKeepsTheGameAndBringsTheBackButtonBack) {
  auto g = playGame();
  h.wait(1100);
  GameData::unlockWord = "Bat";
  host->tryComplete();
  EXPECT_FALSE(host->isClosed());
  EXPECT_EQ(GameData::unlockWord, "");
  // One request came from the start's delay and the second from tryComplete.
  EXPECT_EQ(popupShowed.count, 2);
  EXPECT_FALSE(g->destroyed());
}

TEST_F(GameHost, EachStartPicksOneOfTheTwoGameTunes) {
  rt::Random::instance().seed(7);  // a fixed draw: twelve starts then surely hear both tunes
  std::set<std::string> tunes;
  for (int i = 0; i < 12; ++i) {
    playGame();
    tunes.insert(lastMusic());
    // Closing each round makes the next one go through a full start, where the tune is drawn.
    host->onClose();
  }
  EXPECT_EQ(tunes, (std::set<std::string>{"sd_bg_game1", "sd_bg_game2"}));
}

TEST_F(GameHost, TheCarouselPreviewRestsWhilePlayRunsAndWakesAtTheClose) {
  // The hooks capture this pointer by value, so the list lives as long as any copy of them.
  auto calls = std::make_shared<std::vector<std::string>>();
  struct Hooks {  // the app's hooks come back however the test ends
    // Must stay the first member: rest and wake are initialised from it, in order of declaration.
    SelectHooks& hooks = SelectHooks::instance();
    std::function<void()> rest = hooks.restMovie, wake = hooks.wakeMovie;
    ~Hooks() { hooks.restMovie = rest, hooks.wakeMovie = wake; }
  } restore;
  restore.hooks.restMovie = [calls] { calls->push_back("rest"); };
  restore.hooks.wakeMovie = [calls] { calls->push_back("wake"); };
  host->createGame(1);
  ASSERT_TRUE(loaded());
  EXPECT_TRUE(calls->empty()) << "the carousel still shows while the curtain closes over it";
  finishCurtain();
  EXPECT_EQ(*calls, (std::vector<std::string>{"rest"}));
  host->onClose();
  EXPECT_EQ(*calls, (std::vector<std::string>{"rest", "wake"}));
}
