/*
 * Follows the win page from its slide up the screen, through its clip, to what comes after the
 * last frame. With a prize left, the reward page opens; otherwise the carousel is refreshed after
 * a won game, or the game stays open if it never reported a win.
 */
#include "ui/WinPage.h"

#include "tests/src/ui/HostFixture.h"

using hostfx::HostFixture;

namespace {

class Celebration : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    win = WinPage::getInstance();
  }
  std::shared_ptr<WinPage> win;
  // The clip starts only after the slide, so the two waits follow each other. The extra frame
  // takes the clip past its end.
  void playToTheEnd() {
    h.wait(WinPage::kSlideMs);
    h.frames(win->totalFrames() + 1);
  }
};

}  // namespace

TEST_F(Celebration, SlidesUpThenPlaysWithPraiseAndOpensTheGiftBoxes) {
  auto g = playGame();
  // Sounds from the start of play are already recorded, so only those after this mark are searched
  // for praise.
  size_t mark = sound->plays().size();
  g->win();
  EXPECT_EQ(win->currentFrame(), 1);
  EXPECT_FALSE(win->isPlaying());
  h.wait(WinPage::kSlideMs + 20);
  EXPECT_DOUBLE_EQ(win->y(), 0);
  EXPECT_TRUE(win->isPlaying());
  h.frames(WinPage::kPraiseFrame);
  auto ids = played(mark);
  EXPECT_TRUE(std::any_of(ids.begin(), ids.end(), [](const std::string& id) {
    return id == "FX_EXCELLENT" || id == "FX_GOODJOB" || id == "FX_WELLDONE" || id == "FX_VERYNICE";
  }));
  h.frames(win->totalFrames());
  EXPECT_EQ(win->parent(), nullptr);
  EXPECT_TRUE(SubGamePage::getInstance()->isClosed()) << "the won game closes at the end";
  EXPECT_TRUE(g->destroyed());
  auto reward = RewardPage::getInstance();
  EXPECT_EQ(reward->parent(), popups.get());
  EXPECT_EQ(index->owned, std::vector<std::string>{"Shrimp"});
}

TEST_F(Celebration, NothingToAwardGoesBackToTheCarousel) {
  index->prize.clear();
  auto g = playGame();
  g->win();
  playToTheEnd();
  EXPECT_EQ(RewardPage::getInstance()->parent(), nullptr);
  EXPECT_EQ(carouselUpdates, 1);
}

TEST_F(Celebration, TracingGameStaysOpenWhenNothingIsLeftToAward) {
  index->prize.clear();
  auto g = playGame();
  h.wait(1100);
  win->show();  // a game that shows the win page itself
  playToTheEnd();
  EXPECT_FALSE(SubGamePage::getInstance()->isClosed());
  EXPECT_EQ(carouselUpdates, 0);
  // The first request came one second into play, the second when the win page ended.
  EXPECT_EQ(popupShowed.count, 2) << "the back button comes back";
}

TEST_F(Celebration, KeepsTheViewportOfItsFirstShowAndClipsToIt) {
  win->show();
  auto first = win->viewport();
  ASSERT_TRUE(first);
  EXPECT_TRUE(win->scrollRect());
  playToTheEnd();
  // A wider stage would give another viewport if show() worked it out afresh.
  h.stage().resize(2400, 1080);
  win->show();
  EXPECT_EQ(win->viewport()->width, first->width);
  EXPECT_EQ(win->viewport()->x, first->x);
}
