#include "MainApp.h"

#include "AppClasses.h"
#include "runtime/store/Store.h"
#include "ui/DailyLogin.h"
#include "ui/MapView.h"
#include "ui/WinPage.h"
#include "vo/GameData.h"

#include <algorithm>
#include "ui/StartArtFixture.h"

namespace {

constexpr double kIntroMs = 9500;  // launch, intro and its jingle, on the manual clock

// A page the back button can close; it counts its closes.
class TestPage : public rt::DisplayContainer, public IPopPage {
 public:
  int closes = 0;
  void onClose() override {
    ++closes;
    if (auto p = parent()) p->removeChild(this);
  }
};

// The whole app started headless with no ad configuration, up to the map.
class ShellTest : public StartArtFixture {
 protected:
  void SetUp() override {
    StartArtFixture::SetUp();
    GameData::unlockWord.clear();  // a launch has no word still to be won (a won game elsewhere may leave one)
    rt::Store::setDataDir(":memory:");
    registerAppClasses();
    shell = make<MainApp>("MainApp");
    h.stage().addChild(shell);
    h.wait(kIntroMs);
    ASSERT_TRUE(MapView::getInstance()->stage()) << "the map is not up";
    // A first start shows the daily-login page over everything; the child closes it.
    auto login = DailyLogin::getInstance();
    ASSERT_TRUE(login->stage()) << "a first start shows the daily-login page";
    login->parent()->removeChild(login);
  }
  void TearDown() override {
    h.stage().removeChild(shell);
    StartArtFixture::TearDown();
    rt::Store::resetForTests();
  }

  std::shared_ptr<TestPage> page() {
    auto p = std::make_shared<TestPage>();
    shell->popContainer->addChild(p);
    return p;
  }
  void clickBack() {
    rt::Point c = rt::Harness::centreOf(*shell->btnBack);
    h.tap(c.x, c.y);
  }

  std::shared_ptr<MainApp> shell;
};

}  // namespace

TEST_F(ShellTest, BackButtonClosesOnlyTheLatestAnnouncedPage) {
  auto first = page(), second = page();
  first->dispatchEvent(rt::Event(MainApp::POPUP_SHOWED, true));
  second->dispatchEvent(rt::Event(MainApp::POPUP_SHOWED, true));
  EXPECT_TRUE(shell->btnBack->visible());
  clickBack();
  EXPECT_EQ(first->closes, 0);
  EXPECT_EQ(second->closes, 1);
  EXPECT_FALSE(shell->btnBack->visible());

  // Hidden, then shown again by another page: a click closes the newer page only.
  first->dispatchEvent(rt::Event(MainApp::HIDE_BACK_BUTTON, true));
  EXPECT_FALSE(shell->btnBack->visible());
  auto third = page();
  third->dispatchEvent(rt::Event(MainApp::POPUP_SHOWED, true));
  EXPECT_TRUE(shell->btnBack->visible());
  clickBack();
  EXPECT_EQ(third->closes, 1);
  EXPECT_EQ(first->closes, 0);
}

TEST_F(ShellTest, APopupThatIsNoPageShowsTheButtonButClosesNothing) {
  auto plain = std::make_shared<rt::DisplayContainer>();
  shell->popContainer->addChild(plain);
  plain->dispatchEvent(rt::Event(MainApp::POPUP_SHOWED, true));
  EXPECT_TRUE(shell->btnBack->visible());
  clickBack();
  EXPECT_EQ(plain->parent(), shell->popContainer.get());
  EXPECT_TRUE(shell->btnBack->visible());
}

TEST_F(ShellTest, GoMapPutsTheMapBackAndAResizeMovesTheButtonAtOnce) {
  shell->dispatchEvent(rt::Event(MainApp::GO_MAP, true));
  EXPECT_EQ(shell->container->numChildren(), 1);
  EXPECT_EQ(shell->container->getChildAt(0), MapView::getInstance());

  h.stage().resize(960, 540);
  EXPECT_DOUBLE_EQ(shell->btnBack->scaleX(), 0.5);
  EXPECT_DOUBLE_EQ(shell->btnBack->x(), 50);
  EXPECT_DOUBLE_EQ(shell->btnBack->y(), 50);
}

// A tracing game that has set the word it awards keeps its page open: while that word is not owned the back
// button shows the win page again; once it is owned (or none is set) the button closes the page.
TEST_F(ShellTest, BackButtonShowsTheWinPageWhileATracedWordIsStillToBeWon) {
  auto game = page();
  game->dispatchEvent(rt::Event(MainApp::POPUP_SHOWED, true));
  GameData::unlockWord = "Pudding";
  ASSERT_EQ(std::count(GameData::ownedWords.begin(), GameData::ownedWords.end(), "Pudding"), 0);
  auto win = WinPage::getInstance();
  ASSERT_EQ(win->stage(), nullptr);
  clickBack();
  EXPECT_EQ(game->closes, 0);
  EXPECT_NE(win->stage(), nullptr) << "the win page is up again";
  EXPECT_FALSE(shell->btnBack->visible()) << "the win page hides the button";
  h.wait(8000);  // the win page runs to its end

  game->dispatchEvent(rt::Event(MainApp::POPUP_SHOWED, true));
  GameData::unlockWord = GameData::ownedWords.front();
  clickBack();
  EXPECT_EQ(game->closes, 1) << "an owned word closes the page";
  GameData::unlockWord.clear();
}
