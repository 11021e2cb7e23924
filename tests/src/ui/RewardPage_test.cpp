/*
 * Drives the gift-box reward popup from `show` through box choice and card reveal to the closing
 * tap, using only frames and taps. The order matters: boxes answer only after enough frames have
 * run, and the reveal closes on a tap only after more frames still. Where that last tap leads
 * depends on the host: the carousel is updated if it is closed, and the game goes on if it is
 * open.
 */
#include "ui/RewardPage.h"

#include <filesystem>

#include "runtime/render/Renderer.h"
#include "tests/src/ui/HostFixture.h"
#include "ui/clips/CardReveal.h"

using hostfx::HostFixture;

namespace {

class GiftBoxes : public HostFixture {
 protected:
  // Runs just enough frames for a box tap to count, so `tapBox` can follow at once.
  void openBoxes() {
    page->show(index->prize);
    h.frames(RewardPage::kBoxesLiveFrame);
  }
  // A failed ASSERT returns from this helper only; the test that called it runs on.
  void tapBox(int n) {
    auto box = page->ani()->getChildByName("g" + std::to_string(n));
    ASSERT_TRUE(box);
    auto c = rt::Harness::centreOf(*box);
    h.tap(c.x, c.y);
  }
  // Null until a tapped box has brought the reveal on, so ask for cards only after `tapBox`.
  std::shared_ptr<rt::MovieClip> card(const std::string& name) {
    auto reveal = page->ani()->getChildByName("reveal");
    auto clip = reveal ? std::dynamic_pointer_cast<rt::MovieClip>(reveal) : nullptr;
    return clip ? std::dynamic_pointer_cast<rt::MovieClip>(clip->getChildByName(name)) : nullptr;
  }
  void SetUp() override {
    HostFixture::SetUp();
    page = RewardPage::getInstance();
  }
  std::shared_ptr<RewardPage> page;
};

}  // namespace

TEST_F(GiftBoxes, ShowStoresTheWonWordAndTakesFramesFromTheSharedTable) {
  page->show({"Shrimp", "Apple", "Pear"});
  EXPECT_EQ(page->parent(), popups.get());
  EXPECT_EQ(index->owned, std::vector<std::string>{"Shrimp"}) << "owned before any box is tapped";
  EXPECT_EQ(page->curIdx, 156);
  EXPECT_EQ(page->otherIdx1, GameData::WORDS.frameOf("Apple"));
  EXPECT_EQ(page->otherIdx2, GameData::WORDS.frameOf("Pear"));
  EXPECT_EQ(hideBack.count, 1);
  EXPECT_TRUE(page->ani()->isPlaying());
}

TEST_F(GiftBoxes, BoxesTakeATapOnlyFromTheirLiveFrame) {
  page->show(index->prize);
  h.frames(30);
  tapBox(1);
  EXPECT_TRUE(page->ani()->isPlaying());
  EXPECT_EQ(page->giftIdx, 0);
  // Brings the total since `show` to kBoxesLiveFrame, which must therefore stay above 30.
  h.frames(RewardPage::kBoxesLiveFrame - 30);
  EXPECT_TRUE(playedSound(RewardPage::FX_CHOOSE_GIFT_BOX));
  // More frames than remain to the wait frame, which shows that the timeline stops there instead
  // of running past.
  h.frames(RewardPage::kBoxesWaitFrame);
  EXPECT_EQ(page->ani()->currentFrame(), RewardPage::kBoxesWaitFrame);
  EXPECT_FALSE(page->ani()->isPlaying());
}

TEST_F(GiftBoxes, EachBoxPlaysItsRevealOfTheSameThreeCards) {
  struct Case {
    int box;
    const char* label;
    const char* reveal;
    // Both count from the box tap: at the first the three cards show their words, from the second
    // a tap closes the page. For the left box that is 32 frames, then 51 - 32 = 19 more.
    int othersFrame, listenFrame;
  };
  for (const Case& c : {Case{1, "left", "CardRevealLeft", 32, 51}, Case{2, "middle", "CardRevealMiddle", 30, 52},
                        Case{3, "right", "CardRevealRight", 31, 53}}) {
    SCOPED_TRACE(c.label);
    carouselUpdates = 0;
    openBoxes();
    // The next box round: 1 gives 2, 2 gives 3, 3 gives 1. Its centre is taken while the boxes are
    // still up.
    auto other = page->ani()->getChildByName("g" + std::to_string(c.box % 3 + 1));
    ASSERT_TRUE(other);
    auto otherPoint = rt::Harness::centreOf(*other);
    tapBox(c.box);
    EXPECT_EQ(page->giftIdx, c.box);
    EXPECT_EQ(page->ani()->currentLabel(), c.label);
    EXPECT_FALSE(page->ani()->isPlaying());
    auto reveal = page->ani()->getChildByName("reveal");
    ASSERT_TRUE(reveal);
    EXPECT_EQ(reveal->className(), c.reveal);
    h.tap(otherPoint.x, otherPoint.y);  // where another box stood: a second tap changes nothing
    EXPECT_EQ(page->giftIdx, c.box);
    h.frames(c.othersFrame);
    EXPECT_EQ(card("card1")->currentFrame(), page->curIdx);
    EXPECT_EQ(card("card2")->currentFrame(), page->otherIdx1);
    EXPECT_EQ(card("card3")->currentFrame(), page->otherIdx2);
    h.tap(960, 540);
    EXPECT_EQ(page->parent(), popups.get()) << "a tap before the reveal listens does nothing";
    h.frames(c.listenFrame - c.othersFrame);
    EXPECT_TRUE(playedSound(CardReveal::FX_GOT_CARD));
    h.tap(960, 540);
    EXPECT_TRUE(page->parent() == nullptr);
    EXPECT_EQ(page->ani()->currentFrame(), 1);
    EXPECT_EQ(carouselUpdates, 1) << "the host is closed: back to the carousel";
  }
}

TEST_F(GiftBoxes, TapOnTheRevealOverAGameThatPlaysOnGoesBackToTheGame) {
  auto g = playGame();
  openBoxes();
  tapBox(2);
  h.frames(60);
  h.tap(960, 540);
  EXPECT_FALSE(SubGamePage::getInstance()->isClosed());
  EXPECT_EQ(carouselUpdates, 0);
  EXPECT_GE(popupShowed.count, 1);
}

// Renders the pages as a child sees them; the PNGs land in build/shots for a look.
TEST_F(GiftBoxes, ScreenshotsOfTheCelebrationBoxesAndReveal) {
  std::filesystem::create_directories(QUILL_SOURCE_DIR "/build/shots");
  auto shot = [&](const std::string& name) {
    EXPECT_TRUE(rt::saveScreenshot(h.stage(), 1920, 1080, QUILL_SOURCE_DIR "/build/shots/" + name + ".png"));
  };
  auto win = WinPage::getInstance();
  win->show();
  h.wait(WinPage::kSlideMs + 20);
  h.frames(30);
  shot("win_page");
  // Taken off by hand, so the win page does not lie over the boxes in the next shots.
  win->gotoAndStop(1);
  PopupLayer::leave(*win);
  openBoxes();
  h.frames(4);
  shot("reward_boxes");
  tapBox(1);
  h.frames(70);
  shot("reward_reveal_left");
}
