// The cartoon catalogue on its interface package and the scripted video backend: the controller's
// readiness and new-episode notice against its store, the list's pages, the control bar's time texts and
// the stream player's states; and, on real libmpv, two episodes from a loopback server played one after
// the other, and an episode the server does not have.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "controller/MoviesController.h"
#include "controller/ScreenSolution.h"
#include "media/CtrlBar.h"
#include "media/MovieList.h"
#include "media/MoviePlay.h"
#include "media/NewVideoHint.h"
#include "media/VPlayerAndroid.h"
#include "runtime/assets/PackageLoader.h"
#include "runtime/log/LogCapture.h"
#include "runtime/display/TextField.h"
#include "runtime/testing/Harness.h"
#include "runtime/video/MpvVideoBackend.h"
#include "runtime/video/ScriptedVideoBackend.h"
#include "tests/src/controller/AdFlowEnv.h"
#include "tests/src/vo/StoreFixture.h"
#include "tests/support/DrainUntil.h"
#include "tests/support/LoopbackServer.h"
#include "vo/GameData.h"

namespace {

constexpr double kLoadWaitMs = 3000;
// The longest a stalled request is held if the test doesn't release it sooner.
constexpr int kStallMs = 30000;

// Builds n records numbered from 1. Both languages get the same address and time, so the result
// does not depend on the language in use. The last digit of the time is i % 10: record 12 reads
// "01:02".
nlohmann::json episodes(int n, const std::string& base = "http://v/ep") {
  nlohmann::json list = nlohmann::json::array();
  for (int i = 1; i <= n; ++i) {
    const std::string url = base + std::to_string(i) + ".mp4";
    list.push_back({{"en", {{"movie", url}, {"time", "01:0" + std::to_string(i % 10)}}},
                    {"zh", {{"movie", url}, {"time", "01:0" + std::to_string(i % 10)}}}});
  }
  return list;
}

// limit is the number of episodes on a page. newVideo is an id kept as text, which the controller
// compares with the one in its store to decide on the notice.
nlohmann::json settings(int limit, const std::string& newVideo = "3") {
  return {{"status", "on"}, {"newVideo", newVideo}, {"limit", limit}};
}

// Runs the shared controller on a stage of its own with a video backend that follows scripts.
// shell is the container the catalogue opens in, and screen plays the game's layer beneath it:
// when screen is hidden, the catalogue is open. The controller, the backend and the package root
// are global, so TearDown has to put them back for the next test.
class CatalogueTest : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    rt::PackageLoader::setRoot(QUILL_ASSETS);
    env.h.setNetworkWait(kLoadWaitMs);  // a frame waits for the package in flight, as the headless app does
    GameData::init(env.h.stagePtr());
    ScreenSolution::getInstance().init(env.h.stage(), 1920, 1080);
    rt::Videos::setBackend(videos);
    env.h.stage().addChild(shell);
    shell->addChild(screen);
    MoviesController::getInstance().reset();
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp: the controller is reset while its shell is still on
    // the stage and the backend still set.
    MoviesController::getInstance().reset();
    env.h.stage().removeChild(shell);
    rt::Videos::setBackend(nullptr);
    rt::PackageLoader::setRoot("build/assets");
    StoreFixture::TearDown();
  }
  // Loads the catalogue and waits for its package.
  void load(const nlohmann::json& movies, const nlohmann::json& setting) {
    // The package arrives asynchronously. The frames that follow wait for it, so a test can ask
    // isReady() as soon as this returns.
    MoviesController::getInstance().load(MoviesController::PACKAGE, shell, movies, setting);
    env.h.frames(3);
  }
  // A catalogue of one episode, of these media, shown and playing it.
  void playOnlyEpisode(rt::ScriptedMedia media) {
    // The script has to be there before the episode is played. Note the two ways of counting:
    // playVideo() takes 1 for the first episode, while curIndex() then reports 0.
    videos->script("http://v/ep1.mp4", media);
    load(episodes(1), settings(10));
    MoviesController::getInstance().show();
    MoviesController::getInstance().playVideo(1);
  }
  // Gives the text of tab n, counted from 1, or "(hidden)" when the tab or its text field is
  // missing or the tab is invisible. Only the tab's own flag is read, not that of its parents. The
  // content and groupList containers must exist.
  std::string tabText(int n) {
    auto tab = MovieList::getInstance()->art()->getChild<rt::DisplayContainer>("content")
                   ->getChild<rt::DisplayContainer>("groupList")->getChild<rt::DisplayContainer>("b" + std::to_string(n));
    auto txt = tab ? tab->getChild<rt::TextField>("txt") : nullptr;
    return txt && tab->visible() ? txt->text() : "(hidden)";
  }

  AdFlowEnv env;
  std::shared_ptr<rt::ScriptedVideoBackend> videos = std::make_shared<rt::ScriptedVideoBackend>();
  std::shared_ptr<rt::DisplayContainer> shell = std::make_shared<rt::DisplayContainer>();
  std::shared_ptr<rt::DisplayContainer> screen = std::make_shared<rt::DisplayContainer>();
};

TEST_F(CatalogueTest, TwentyThreeRecordsWithLimitTenMakeThreePages) {
  load(episodes(23), settings(10));
  auto& movies = MoviesController::getInstance();
  ASSERT_TRUE(movies.isReady());
  auto list = MovieList::getInstance();
  // 23 records at 10 a page fill two pages and leave 3 for the last, so the count is rounded up.
  // The tabs beyond the third have no page and stay hidden.
  ASSERT_EQ(list->listPages().size(), 3u);
  EXPECT_EQ(tabText(1), "1-10");
  EXPECT_EQ(tabText(2), "11-20");
  EXPECT_EQ(tabText(3), "21-23");
  EXPECT_EQ(tabText(4), "(hidden)");
  EXPECT_EQ(tabText(5), "(hidden)");
  EXPECT_EQ(list->listPages()[2]->numChildren(), 4) << "three episodes and the to-be-continued line";
  EXPECT_NE(list->listPages()[2]->getChildByName("toBeContinued"), nullptr);
  EXPECT_TRUE(list->listPages()[0]->visible());
  EXPECT_FALSE(list->listPages()[1]->visible());
  auto items = list->art()->getChild<rt::DisplayContainer>("content")->getChild<rt::DisplayContainer>("movieList");
  // Items are numbered from 1 through the whole catalogue, so item24 is the first one past the 23
  // records.
  auto unused = items->getChildByName("item24");
  ASSERT_NE(unused, nullptr);
  EXPECT_FALSE(unused->visible()) << "an item without a record is not shown on the first page's slots";
}

// Taps on the list go through the slide controller: a tab switches the page (its own tab changes nothing),
// a press that moves 50 units or more only scrolls, and a tap on an episode plays it.
TEST_F(CatalogueTest, ListTapsSwitchPagesScrollOrPlay) {
  for (int i = 1; i <= 23; ++i) videos->script("http://v/ep" + std::to_string(i) + ".mp4", {.duration = 60});
  load(episodes(23), settings(10));
  MoviesController::getInstance().show();
  auto list = MovieList::getInstance();
  // Finds the object anew at each call, so the point is right even after a scroll has moved it.
  auto centre = [&](const std::string& path) { return rt::Harness::centreOf(*env.h.find(path)); };
  const rt::Point tab2 = centre("*/groupList/b2");
  env.h.tap(tab2.x, tab2.y);
  env.h.frames(2);
  // curPage() counts from 0, so the second tab gives 1.
  EXPECT_EQ(list->curPage(), 1);
  EXPECT_FALSE(list->listPages()[0]->visible());
  EXPECT_TRUE(list->listPages()[1]->visible());
  env.h.tap(tab2.x, tab2.y);
  env.h.frames(2);
  EXPECT_EQ(list->curPage(), 1);
  const rt::Point item = centre("*/p1/item12");
  // 200 units is four times the distance that turns a press into a scroll, so the release must not
  // count as a tap on the item.
  env.h.drag(item.x, item.y, item.x, item.y - 200, 300);
  env.h.wait(600);
  EXPECT_EQ(MoviePlay::getInstance()->art()->parent(), nullptr) << "a scroll plays nothing";
  const rt::Point moved = centre("*/p1/item12");
  env.h.tap(moved.x, moved.y);
  env.h.frames(2);
  EXPECT_EQ(MoviePlay::getInstance()->art()->parent(), shell.get());
  // Item 12 in the list has index 11 in the player.
  EXPECT_EQ(MoviePlay::getInstance()->curIndex(), 11);
}

TEST_F(CatalogueTest, AZeroOrMissingLimitKeepsTheCatalogueClosed) {
  // No usable limit in five ways: zero, negative, absent, a number written as text, and a setting
  // that is not an object. The controller is reset in each round so that nothing from the previous
  // load can decide the result.
  for (const nlohmann::json& setting : {settings(0), settings(-3), nlohmann::json{{"status", "on"}},
                                        nlohmann::json{{"limit", "10"}}, nlohmann::json("x")}) {
    SCOPED_TRACE(setting.dump());
    MoviesController::getInstance().reset();
    load(episodes(3), setting);
    MoviesController::getInstance().show();
    EXPECT_FALSE(MoviesController::getInstance().isReady());
    EXPECT_TRUE(screen->visible());
  }
}

TEST(CatalogueLimit, AnyWholeNumberIsClampedAndOtherTypesAreNone) {
  EXPECT_EQ(MoviesController::limitOf({{"limit", 10}}), 10);
  EXPECT_EQ(MoviesController::limitOf({{"limit", -3}}), 0);
  // This is the largest unsigned 64-bit value. Read as signed it would be -1 and end up as 0, so
  // the expected maximum shows that the unsigned range is handled too.
  EXPECT_EQ(MoviesController::limitOf({{"limit", 18446744073709551615ull}}), MoviesController::MAX_LIMIT);
  // A fraction is refused, not rounded down to 2.
  EXPECT_EQ(MoviesController::limitOf({{"limit", 2.5}}), 0);
  EXPECT_EQ(MoviesController::limitOf(nlohmann::json::array()), 0);
}

TEST_F(CatalogueTest, RecordsOfTheWrongShapeAreDropped) {
  auto movies = episodes(2);
  // An address that is a number, and below it a record that is not an object: both are dropped
  // without losing the two good ones before them.
  movies.push_back({{"en", {{"movie", 5}}}});
  movies.push_back("text");
  load(movies, settings(10));
  EXPECT_EQ(MoviesController::getInstance().getMoviesCount(), 2);
}

TEST_F(CatalogueTest, ShowHidesTheContainersLayersAndBackGivesThemBack) {
  // This layer is invisible before the catalogue opens. It must still be so afterwards, which
  // means that closing may show only the layers that opening had hidden.
  auto hidden = std::make_shared<rt::DisplayContainer>();
  hidden->setVisible(false);
  shell->addChild(hidden);
  MoviesController::getInstance().show();  // before load: nothing
  EXPECT_TRUE(screen->visible());
  load(episodes(3), settings(10));
  MoviesController::getInstance().show();
  EXPECT_FALSE(screen->visible());
  EXPECT_EQ(MovieList::getInstance()->art()->parent(), shell.get());
  // The list closes first; the controller's hide() then gives the layers back.
  MovieList::getInstance()->hide();
  MoviesController::getInstance().hide();
  EXPECT_TRUE(screen->visible());
  EXPECT_FALSE(hidden->visible());
}

// A bound video button shows exactly when `status` is "on", and a tap on it opens the catalogue.
TEST_F(CatalogueTest, ABoundVideoButtonFollowsTheStatusAndOpensTheCatalogue) {
  // The tap goes through hit testing, so the button needs a drawn area: the square covers 0 to 100
  // both ways, and the tap at 50, 50 lands in its middle.
  auto button = std::make_shared<rt::Shape>();
  button->graphics().beginFill(0xff0000);
  button->graphics().drawRect(0, 0, 100, 100);
  button->graphics().endFill();
  auto holder = std::make_shared<rt::DisplayContainer>();
  holder->addChild(button);
  screen->addChild(holder);
  MoviesController::getInstance().bindVideoBtn(holder);
  auto off = settings(10);
  off["status"] = "off";
  load(episodes(1), off);
  EXPECT_FALSE(holder->visible());
  MoviesController::getInstance().reset();
  MoviesController::getInstance().bindVideoBtn(holder);
  load(episodes(1), settings(10));
  EXPECT_TRUE(holder->visible());
  env.h.tap(50, 50);
  EXPECT_EQ(MovieList::getInstance()->art()->parent(), shell.get());
  // The controller outlives this test, so it should not keep the test's button.
  MoviesController::getInstance().unbindVideoBtn();
}

TEST_F(CatalogueTest, TheNewEpisodeNoticeComesOncePerIdWhicheverComesFirst) {
  MoviesController::getInstance().showNewVideoMessage();  // before the package: shown when it arrives
  load(episodes(3), settings(10, "3"));
  EXPECT_TRUE(NewVideoHint::getInstance()->shown());
  // Showing the notice writes its id to the store, and that is what keeps the same id from being
  // announced again.
  EXPECT_EQ(reread(MoviesController::STORE_NAME)["video"], "3");

  // Its video button closes it and opens the catalogue with its list.
  auto button = env.h.find("*/NewVideoHint/*/btnVideo");
  ASSERT_NE(button, nullptr);
  env.h.frames(40);  // the pop-in
  const rt::Point at = rt::Harness::centreOf(*button);
  env.h.tap(at.x, at.y);
  EXPECT_FALSE(NewVideoHint::getInstance()->shown());
  EXPECT_EQ(MovieList::getInstance()->art()->parent(), shell.get());
  MovieList::getInstance()->hide();
  MoviesController::getInstance().hide();

  MoviesController::getInstance().reset();
  // The store now holds the older id "2", so "3" counts as new again. Opening the catalogue
  // records "3", and the request after it finds nothing new to show.
  seed(MoviesController::STORE_NAME, {{"video", "2"}});
  load(episodes(3), settings(10, "3"));
  MoviesController::getInstance().show();  // opening the catalogue announces it too
  MoviesController::getInstance().showNewVideoMessage();
  EXPECT_FALSE(NewVideoHint::getInstance()->shown());
  EXPECT_EQ(reread(MoviesController::STORE_NAME)["video"], "3");
  MoviesController::getInstance().hide();
}

TEST_F(CatalogueTest, AnEpisodePlaysOnTheStreamPlayerAndTheNextFollowsItsEnd) {
  for (int i = 1; i <= 2; ++i) videos->script("http://v/ep" + std::to_string(i) + ".mp4", {.duration = 3});
  load(episodes(2), settings(10));
  auto& movies = MoviesController::getInstance();
  movies.show();
  movies.playVideo(1);
  env.h.frames(3);
  auto vp = MoviePlay::getInstance()->vplayer();
  using S = VPlayerAndroid::Status;
  EXPECT_EQ(vp->status(), S::STATUS_PLAYING);
  // Under an hour neither time has an hour part, so 3 seconds read "00:03".
  EXPECT_EQ(vp->ctrlBar().text(), "00:00/00:03");
  // The play button's table: playing -> paused -> playing.
  vp->onCtrlBarPlay(true);
  env.h.frames(1);
  EXPECT_EQ(vp->status(), S::STATUS_PAUSED);
  vp->onCtrlBarPlay(true);
  env.h.frames(1);
  EXPECT_EQ(vp->status(), S::STATUS_PLAYING);
  // 3.5 s outlasts the 3 s episode and leaves the second about half a second in. The same wait
  // again runs past the end of the second, where no episode follows.
  env.h.wait(3500);
  EXPECT_EQ(MoviePlay::getInstance()->curIndex(), 1) << "the second episode follows the first";
  EXPECT_EQ(vp->status(), S::STATUS_PLAYING);
  env.h.wait(3500);
  EXPECT_EQ(vp->status(), S::STATUS_STOPPED) << "nothing after the last";
  // From the stopped state the same button starts the last episode over; it does not go back to
  // the first.
  vp->onCtrlBarPlay(true);
  env.h.frames(2);
  EXPECT_EQ(vp->status(), S::STATUS_PLAYING);
  EXPECT_LT(vp->stream()->time(), 0.5) << "played again from 0";
}

TEST_F(CatalogueTest, TheBarFadesAfterFiveSecondsOfPlayAndAPressBringsItBack) {
  playOnlyEpisode({.duration = 60});
  // The two waits close in on the five-second limit: at 4.8 s the bar must still be there, and at
  // 5.2 s it must be gone.
  env.h.wait(4800);
  auto vp = MoviePlay::getInstance()->vplayer();
  EXPECT_EQ(vp->uiStatus(), VPlayerAndroid::UI_STATUS_NORMAL);
  env.h.wait(400);
  EXPECT_EQ(vp->uiStatus(), VPlayerAndroid::UI_STATUS_HIDE);
  env.h.tap(700, 500);
  EXPECT_EQ(vp->uiStatus(), VPlayerAndroid::UI_STATUS_NORMAL);
}

// The thumb dragged by a finger through real hit testing: the press pauses, the thumb follows the finger
// within its range, and the release seeks to the thumb's fraction of the length, after which the playing
// episode plays on.
TEST_F(CatalogueTest, DraggingTheThumbSeeksToItsFractionAndAPlayingEpisodePlaysOn) {
  playOnlyEpisode({.duration = 60});
  env.h.frames(3);
  auto vp = MoviePlay::getInstance()->vplayer();
  auto& bar = vp->ctrlBar();
  auto thumb = bar.art()->getChildByName("thumb");
  const rt::Point at = rt::Harness::centreOf(*thumb);
  // The length of the thumb's travel. On this stage a unit of the bar equals a unit of the stage,
  // so finger moves can be measured in it. After a few frames of a 60 s episode the thumb is still
  // close to thumbMin, and half a span takes it to the middle.
  const double span = bar.thumbMax() - bar.thumbMin();
  env.h.press(at.x, at.y);
  env.h.move(at.x + span / 4, at.y);
  env.h.move(at.x + span / 2, at.y);
  env.h.frames(1);
  EXPECT_TRUE(vp->stream()->paused()) << "the press pauses the stream";
  EXPECT_NEAR(thumb->x(), bar.thumbMin() + span / 2, 0.5);
  env.h.release(at.x + span / 2, at.y);
  env.h.frames(3);
  auto stream = videos->streams().front();
  // Looks through the commands the stream was given for one that starts with the prefix. The
  // decimals are left open for the first seek, since they depend on how far the thumb had moved
  // before the press.
  auto seekTo = [&](const std::string& prefix) {
    return std::any_of(stream->commands().begin(), stream->commands().end(),
                       [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
  };
  EXPECT_TRUE(seekTo("seek 30.")) << "half the track is half the length (the thumb had moved on a little)";
  EXPECT_FALSE(vp->stream()->paused()) << "a playing episode plays on from there";
  EXPECT_EQ(vp->status(), VPlayerAndroid::STATUS_PLAYING);
  // Far beyond the track's end the thumb stops at its last place.
  const rt::Point again = rt::Harness::centreOf(*thumb);
  env.h.press(again.x, again.y);
  env.h.move(1900, again.y);
  // The finger is far to the right, but the thumb is held at thumbMax. Its fraction is then
  // exactly 1, and the seek goes to 1 x 60 s.
  EXPECT_DOUBLE_EQ(thumb->x(), bar.thumbMax());
  env.h.release(1900, again.y);
  env.h.frames(1);
  EXPECT_TRUE(seekTo("seek 60.000"));
}

// Full screen letterboxes the video to its own ratio on the 1920 x 1080 stage, puts the bar 157 s above
// the bottom, hides the strip and the background; leaving it gives the normal layout back.
struct FullScreenCase {
  const char* name;
  int videoW, videoH;
  // The expected picture in stage units: the video scaled by the smaller of 1920 / videoW and 1080
  // / videoH, then centred. For 640 x 480 these are 3 and 2.25, so the picture is 1440 x 1080 and
  // starts at (1920 - 1440) / 2 = 240.
  rt::Rect rect;
};

class CatalogueFullScreen : public CatalogueTest, public testing::WithParamInterface<FullScreenCase> {};

TEST_P(CatalogueFullScreen, LetterboxesTheVideoAndLeavingGivesTheLayoutBack) {
  const FullScreenCase& c = GetParam();
  playOnlyEpisode({.duration = 60, .width = c.videoW, .height = c.videoH});
  env.h.frames(3);
  auto play = MoviePlay::getInstance();
  auto vp = play->vplayer();
  auto& bar = vp->ctrlBar();
  // Taken before the tap, to compare with the layout after full screen is left.
  const rt::Rect normal = vp->videoRect();
  auto full = bar.art()->getChildByName("btnFullScreen");
  env.h.tap(rt::Harness::centreOf(*full).x, rt::Harness::centreOf(*full).y);
  ASSERT_TRUE(bar.isFullScreen());
  const rt::Rect r = env.h.stage().videoPlane()->viewport();
  EXPECT_NEAR(r.x, c.rect.x, 0.5);
  EXPECT_NEAR(r.y, c.rect.y, 0.5);
  EXPECT_NEAR(r.width, c.rect.width, 0.5);
  EXPECT_NEAR(r.height, c.rect.height, 0.5);
  EXPECT_DOUBLE_EQ(bar.art()->y(), 1080 - VPlayerAndroid::BAR_HEIGHT);
  EXPECT_FALSE(play->art()->getChildByName("bg")->visible());
  EXPECT_FALSE(play->art()->getChildByName("movieList")->visible());
  EXPECT_TRUE(play->art()->getChildByName("btnBack")->visible()) << "a phone keeps its back button";
  // The button has moved along with the bar, so its centre is worked out again.
  env.h.tap(rt::Harness::centreOf(*full).x, rt::Harness::centreOf(*full).y);
  EXPECT_FALSE(bar.isFullScreen());
  // The thumb's range belongs to the layout: if it kept its full-screen values, later drags would
  // seek to the wrong place.
  EXPECT_DOUBLE_EQ(bar.thumbMin(), CtrlBar::THUMB_MIN);
  EXPECT_DOUBLE_EQ(bar.thumbMax(), CtrlBar::THUMB_MAX);
  EXPECT_EQ(env.h.stage().videoPlane()->viewport().x, normal.x);
  EXPECT_EQ(env.h.stage().videoPlane()->viewport().width, normal.width);
  EXPECT_TRUE(play->art()->getChildByName("movieList")->visible());
}

// For 2520 x 1080 the width decides: 1920 / 2520 gives a height of 822.86 and bars of (1080 -
// 822.86) / 2 = 128.57. 1280 x 720 scales by 1.5 both ways and leaves no bars. The lambda names
// each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, CatalogueFullScreen,
    testing::Values(FullScreenCase{"FourByThreeHasBarsLeftAndRight", 640, 480, {240, 0, 1440, 1080}},
                    FullScreenCase{"TwentyOneByNineHasBarsAboveAndBelow", 2520, 1080, {0, 128.57, 1920, 822.86}},
                    FullScreenCase{"SixteenByNineFillsTheStage", 1280, 720, {0, 0, 1920, 1080}}),
    [](const auto& info) { return std::string(info.param.name); });

// In the background the stream pauses; back in front a playing episode resumes and a paused one stays.
TEST_F(CatalogueTest, TheAppInTheBackgroundPausesTheEpisode) {
  playOnlyEpisode({.duration = 60});
  env.h.frames(3);
  auto vp = MoviePlay::getInstance()->vplayer();
  env.h.stage().deactivate();
  env.h.frames(1);
  EXPECT_TRUE(vp->stream()->paused());
  env.h.stage().activate();
  env.h.frames(1);
  EXPECT_FALSE(vp->stream()->paused());
  vp->onCtrlBarPlay(true);  // the child pauses it
  // The stream is paused on return in both rounds, so its own flag cannot tell whether to resume.
  // The pause made by the child has to be remembered apart from the one made by the background.
  env.h.stage().deactivate();
  env.h.stage().activate();
  env.h.frames(1);
  EXPECT_TRUE(vp->stream()->paused());
  EXPECT_EQ(vp->status(), VPlayerAndroid::STATUS_PAUSED);
}

// A 4:3 tablet: the strip is a row along the bottom, the player is centred above it, and the back button
// comes and goes with the control bar.
TEST_F(CatalogueTest, ATabletHasARowOfThumbnailsAndABackButtonThatFollowsTheBar) {
  // Resized before the load, so that the views are laid out for a 4:3 stage.
  env.h.stage().resize(1440, 1080);
  videos->script("http://v/ep1.mp4", {.duration = 60});
  load(episodes(2), settings(10));
  auto play = MoviePlay::getInstance();
  ASSERT_TRUE(play->isPad());
  // The scale is 0.75 here, which puts the strip at 1080 - 225 = 855.
  const double s = 1440.0 / 1920;
  EXPECT_DOUBLE_EQ(play->art()->getChildByName("movieList")->y(), 1080 - 300 * s);
  // The player gets the height left above the strip: (1080 - 262.5) / 820 is about 0.997. Its
  // width of 1370 becomes about 1365.8, so centring it leaves about 37 units on each side.
  const double v = (1080 - 350 * s) / 820;
  EXPECT_DOUBLE_EQ(play->vplayer()->view()->x(), (1440 - 1370 * v) / 2);
  MoviesController::getInstance().show();
  MoviesController::getInstance().playVideo(1);
  // Past the five seconds after which the bar fades.
  env.h.wait(5300);
  auto back = play->art()->getChildByName("btnBack");
  EXPECT_FALSE(back->visible()) << "the bar faded out, and the back button with it";
  const rt::Rect r = play->vplayer()->videoRect();
  env.h.tap(r.x + r.width / 2, r.y + r.height / 3);
  EXPECT_TRUE(back->visible());
}

TEST_F(CatalogueTest, GoingBackWhileAnEpisodePlaysStartsNoNextOne) {
  for (int i = 1; i <= 2; ++i) videos->script("http://v/ep" + std::to_string(i) + ".mp4", {.duration = 2});
  load(episodes(2), settings(10));
  MoviesController::getInstance().show();
  MoviesController::getInstance().playVideo(1);
  env.h.frames(3);
  auto back = MoviePlay::getInstance()->art()->getChildByName("btnBack");
  ASSERT_NE(back, nullptr);
  back->dispatchEvent(rt::PointerEvent(rt::PointerEvent::CLICK, 0, 0));
  // Longer than the 2 s episode: if the closed player still acted on its end, curIndex() would
  // move on to 1.
  env.h.wait(3000);
  EXPECT_EQ(MoviePlay::getInstance()->curIndex(), 0);
  EXPECT_EQ(MovieList::getInstance()->art()->parent(), shell.get());
}

struct TimeCase {
  const char* name;
  double seconds;
  // Asks for the hour part even when the time is shorter than an hour.
  bool hasHour;
  const char* text;
};

class FormatTime : public testing::TestWithParam<TimeCase> {};

// Seconds are cut, not rounded, so 65.9 gives "01:05". From 3600 s on the hour part appears by
// itself: 3725 = 3600 + 2 x 60 + 5 gives "01:02:05". Hours do not wrap at 24 and may take three
// digits, and a value that is not a number reads as zero.
TEST_P(FormatTime, WritesTwoDigitParts) {
  EXPECT_EQ(CtrlBar::formatTime(GetParam().seconds, GetParam().hasHour), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(CtrlBar, FormatTime,
                         testing::Values(TimeCase{"Zero", 0, false, "00:00"}, TimeCase{"FractionCut", 65.9, false, "01:05"},
                                         TimeCase{"AnHour", 3725, false, "01:02:05"},
                                         TimeCase{"WithHourSet", 65, true, "00:01:05"},
                                         TimeCase{"TenMinutes", 600, false, "10:00"},
                                         TimeCase{"TwoHours", 7200, false, "02:00:00"},
                                         TimeCase{"HundredHours", 360000, false, "100:00:00"},
                                         TimeCase{"NotANumber", std::nan(""), false, "00:00"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Real libmpv fetching from a loopback server: two episodes (the preview video, short) one after the other,
// and an address the server answers with 404.
class CatalogueStreams : public CatalogueTest {
 protected:
  void SetUp() override {
    // The base SetUp installs the scripted backend, so the real one has to be set after it. The
    // inherited TearDown clears either.
    CatalogueTest::SetUp();
    rt::Videos::setBackend(mpv);
    std::ifstream in(std::string(QUILL_ASSETS) + "/swfs/preview.mp4", std::ios::binary);
    std::stringstream body;
    body << in.rdbuf();
    video = body.str();
    // One digit after the name, so these routes serve episodes 1 to 9, all with the same bytes. A
    // path that matches no route is answered with 404, which the missing-episode test relies on.
    server.routes().Get(R"(/ep\d\.mp4)", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(video, "video/mp4");
    });
    // A stream that stalls: the server takes the request and sends nothing until the test ends.
    server.routes().Get(R"(/stall\d\.mp4)", [this](const httplib::Request&, httplib::Response& res) {
      server.holdUntilReleased(kStallMs);
      res.set_content(video, "video/mp4");
    });
    // Started last, when the routes and the video they send are ready.
    server.start();
  }
  // Frames on the manual clock, with the real backend's notices waited for in real time.
  bool frameUntil(const std::function<bool()>& done, int ms = 10000) {
    // Each try runs one frame and then asks done(). The result is false when ms of real time pass
    // without it, so a caller that needs the condition has to check it.
    return rt::test::drainUntil([&] {
      env.h.frames(1);
      return done();
    }, ms);
  }
  std::shared_ptr<rt::MpvVideoBackend> mpv = std::make_shared<rt::MpvVideoBackend>();
  rt::test::LoopbackServer server;
  // Filled before the server starts and only read by its handlers afterwards.
  std::string video;
};

TEST_F(CatalogueStreams, TheSecondEpisodePlaysAfterTheFirstEnds) {
  load(episodes(2, server.url("/ep")), settings(10));
  MoviesController::getInstance().show();
  MoviesController::getInstance().playVideo(1);
  auto vp = MoviePlay::getInstance()->vplayer();
  ASSERT_TRUE(frameUntil([&] { return vp->status() == VPlayerAndroid::STATUS_PLAYING; })) << "episode 1 never played";
  // Jumping to nine tenths of the length saves playing the whole episode in real time.
  vp->onCtrlBarDragStop(0.9);  // near its end
  ASSERT_TRUE(frameUntil([&] { return MoviePlay::getInstance()->curIndex() == 1; })) << "no second episode";
  // The index shows only that the second episode was chosen; the status shows that it plays.
  ASSERT_TRUE(frameUntil([&] { return vp->status() == VPlayerAndroid::STATUS_PLAYING; }));
}

TEST_F(CatalogueStreams, AStalledStreamKeepsTheLoadingClipAndBackReturnsToTheListAtOnce) {
  load(episodes(1, server.url("/stall")), settings(10));
  MoviesController::getInstance().show();
  MoviesController::getInstance().playVideo(1);
  auto vp = MoviePlay::getInstance()->vplayer();
  // The condition is never true, so this simply runs frames for one real second, and its result
  // does not matter.
  frameUntil([] { return false; }, 1000);
  EXPECT_EQ(vp->status(), VPlayerAndroid::STATUS_NOT_SET);
  EXPECT_TRUE(vp->loadingShown());
  auto back = MoviePlay::getInstance()->art()->getChildByName("btnBack");
  ASSERT_TRUE(back && back->visible());
  // Measured on the real clock, because a close that blocks would not show on the manual one.
  const auto before = std::chrono::steady_clock::now();
  back->dispatchEvent(rt::PointerEvent(rt::PointerEvent::CLICK, 0, 0));
  env.h.frames(2);
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2)) << "closing a stalled stream hangs";
  EXPECT_EQ(MovieList::getInstance()->art()->parent(), shell.get());
  EXPECT_FALSE(vp->stream()->active());
  // Lets the waiting handler finish now; otherwise it could hold its request for up to kStallMs.
  server.release();
}

TEST_F(CatalogueStreams, AnEpisodeTheServerDoesNotHaveLeavesTheBackButtonAndALogLine) {
  // Set up before the load, so that no line of the failing stream is missed.
  rt::LogCapture logs;
  auto movies = episodes(1, server.url("/missing"));
  load(movies, settings(10));
  MoviesController::getInstance().show();
  MoviesController::getInstance().playVideo(1);
  auto vp = MoviePlay::getInstance()->vplayer();
  // A failed stream does not reach the playing state, so the log line is the sign to wait for.
  ASSERT_TRUE(frameUntil([&] { return logs.contains("stream error"); })) << "no log line";
  EXPECT_NE(vp->status(), VPlayerAndroid::STATUS_PLAYING);
  auto back = MoviePlay::getInstance()->art()->getChildByName("btnBack");
  EXPECT_TRUE(back && back->visible());
}

}  // namespace
