#include "ui/CollectionPage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "abc_animals/vo/AnimalIndexVo.h"
#include "abc_food/vo/FoodIndexVo.h"
#include "runtime/store/Store.h"
#include "tests/src/ui/StartArtFixture.h"
#include "ui/PopupLayer.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kFoodTotal = 42;

// A collection page of the food part owning its first `owned` words, in the pop-up layer of a 1920 x 1080
// stage (page scale 1), with the real art and the ticker.
class Collection : public StartArtFixture {
 protected:
  void SetUp() override {
    StartArtFixture::SetUp();
    rt::Store::resetForTests();
    rt::Store::setDataDir(":memory:");
    popups = std::make_shared<rt::DisplayContainer>();
    h.stage().addChild(popups);
    GameData::popupContainer = popups;
  }
  void TearDown() override {
    if (page) PopupLayer::leave(*page);
    h.stage().removeChild(popups);
    GameData::popupContainer.reset();
    GameData::ownedWords = GameData::defaultOwnedWords();
    rt::Store::resetForTests();
    StartArtFixture::TearDown();
  }
  void own(int owned) {
    GameData::ownedWords.clear();
    rt::Store::resetForTests();
    part = std::make_shared<FoodIndexVo>();
    auto words = part->getAllWords().words();
    for (int i = 0; i < owned; ++i) part->onWordGot(words[static_cast<size_t>(i)]);
    page = CollectionPage::make(part, "food");
  }
  void open() {
    page->show();
    h.wait(CollectionPage::kSlideMs + 100);
  }
  // The numbers of item1 to item8.
  std::vector<int> numbers() const {
    std::vector<int> n;
    for (int i = 1; i <= CollectionPage::kCards; ++i) n.push_back(page->card(i)->idx);
    return n;
  }
  CollectedCardItem* front() const { return page->list().back(); }
  rt::Point centreOf(int item) const { return rt::Harness::centreOf(*page->card(item)->view); }

  std::shared_ptr<rt::DisplayContainer> popups;
  std::shared_ptr<FoodIndexVo> part;
  std::shared_ptr<CollectionPage> page;
};

struct Start {
  int owned;
  std::vector<int> numbers;  // item1 to item8
};

void PrintTo(const Start& s, std::ostream* os) { *os << s.owned << " owned"; }

class CollectionStart : public Collection, public ::testing::WithParamInterface<Start> {};

std::string startName(const ::testing::TestParamInfo<Start>& info) { return std::to_string(info.param.owned) + "Owned"; }

const int T = kFoodTotal;

}  // namespace

// The ring's first numbers by the owned count: item1 in front, then item2, item4, item6 to the right and
// item3, item5, item7 to the left, item8 at the back.
TEST_P(CollectionStart, NumbersTheRingFromTheFront) {
  own(GetParam().owned);
  EXPECT_EQ(numbers(), GetParam().numbers);
  EXPECT_EQ(front(), page->card(1));
  EXPECT_DOUBLE_EQ(page->card(1)->view->scaleX(), 1);
  EXPECT_NEAR(page->card(4)->view->x(), 400, 1e-9);
  EXPECT_NEAR(page->card(5)->view->x(), -400, 1e-9);
  EXPECT_DOUBLE_EQ(page->card(8)->view->scaleX(), 0.7);
}

INSTANTIATE_TEST_SUITE_P(
    ByOwnedCount, CollectionStart,
    ::testing::Values(Start{0, {1, 2, T, 3, T - 1, 4, T - 2, T - 3}}, Start{1, {1, 2, T, 3, T - 1, 4, T - 2, T - 3}},
                      Start{2, {2, 3, 1, 4, T, 5, T - 1, T - 2}}, Start{4, {2, 3, 1, 4, T, 5, T - 1, T - 2}},
                      Start{5, {3, 4, 2, 5, 1, 6, T, T - 1}}, Start{42, {3, 4, 2, 5, 1, 6, T, T - 1}}),
    startName);

TEST_F(Collection, OpensWithTheOwnedCountAndTheBar) {
  own(5);
  open();
  EXPECT_EQ(page->parent(), popups.get());
  EXPECT_DOUBLE_EQ(page->y(), 0);
  EXPECT_EQ(std::dynamic_pointer_cast<rt::TextField>(page->getChildByName("txt"))->text(), "5/42");
  EXPECT_EQ(std::dynamic_pointer_cast<rt::MovieClip>(page->getChildByName("progressBar"))->currentFrame(), 12);
  EXPECT_EQ(front()->word, part->getOwnedWord(2));
}

TEST_F(Collection, NothingOwnedShowsBacksAndTurnsThemSilently) {
  own(0);
  open();
  EXPECT_EQ(std::dynamic_pointer_cast<rt::MovieClip>(page->getChildByName("progressBar"))->currentFrame(), 1);
  for (int i = 1; i <= CollectionPage::kCards; ++i) EXPECT_EQ(page->card(i)->view->currentFrame(), part->coverIdx());
  const size_t mark = sound->playedSince(0).size();
  auto at = centreOf(2);
  h.tap(at.x, at.y);
  h.wait(1000);
  EXPECT_EQ(front(), page->card(2)) << "the tapped back turned to the front";
  EXPECT_EQ(sound->playedSince(mark).size(), 0u);
}

TEST_F(Collection, ATapTurnsASideCardToTheFrontAndSpeaksItsWord) {
  own(5);
  open();
  auto at = centreOf(2);
  h.tap(at.x, at.y);
  ASSERT_EQ(page->card(2)->word, part->getOwnedWord(3));
  EXPECT_EQ(played().back(), "FX_CARD_COLA");
  h.wait(1000);
  EXPECT_EQ(front(), page->card(2));
  EXPECT_NEAR(page->card(2)->angle, -kPi / 2, 1e-9);
  EXPECT_FALSE(page->turning());
}

TEST_F(Collection, AllOwnedNumbersWrapWithoutAGapBothWays) {
  own(kFoodTotal);
  open();
  for (int direction : {1, -1}) {
    SCOPED_TRACE(direction);
    std::set<int> seen;
    for (int step = 0; step < 60; ++step) {
      h.drag(960, 540, 960 + direction * 750, 540, 200);  // half a quarter turn each
      h.wait(700);
      seen.insert(front()->idx);
      // Along nextItem the numbers grow by one, except once, beside the card at the back centre.
      int breaks = 0;
      for (CollectedCardItem* c : page->list()) {
        if (c->nextItem->idx == c->idx % kFoodTotal + 1) continue;
        ++breaks;
        const double nearBack = std::min(std::abs(c->angle - kPi / 2), std::abs(c->nextItem->angle - kPi / 2));
        EXPECT_LT(nearBack, 1e-6) << "a gap away from the seam after card " << c->idx;
      }
      EXPECT_EQ(breaks, 1);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(kFoodTotal)) << "every card came to the front";
  }
}

TEST_F(Collection, AReleaseFarFromThePressIsADragAndOtherFingersDoNothing) {
  own(5);
  open();
  h.press(900, 540, 1);
  h.move(1500, 300, 2);
  h.release(1500, 300, 2);
  EXPECT_NEAR(front()->angle, -kPi / 2, 1e-9) << "a second finger turned the ring";
  h.move(955, 540, 1);
  h.release(955, 540, 1);  // 55 px: a drag, no word
  const size_t mark = sound->playedSince(0).size();
  h.wait(500);
  EXPECT_EQ(sound->playedSince(mark).size(), 0u);
  EXPECT_EQ(front(), page->card(1)) << "the nearest card snapped back to the front";
}

TEST_F(Collection, UpdateCardBringsTheNewestCardToTheFront) {
  own(5);
  // Word 6 stands on the ring (item6, a quarter and a half to the right): the ring turns the short way.
  part->onWordGot(part->getAllWords().words()[5]);
  page->updateCard();
  EXPECT_LT(page->moveAngle(), 0);
  h.wait(2000);
  EXPECT_EQ(front(), page->card(6));
  EXPECT_EQ(front()->word, part->getOwnedWord(5));
  // Word 20 is on no card: the front card and its six neighbours are renumbered in place.
  for (int i = 6; i < 20; ++i) part->onWordGot(part->getAllWords().words()[static_cast<size_t>(i)]);
  page->updateCard();
  EXPECT_FALSE(page->turning());
  EXPECT_EQ(front()->idx, 20);
  EXPECT_EQ(front()->nextItem->idx, 21);
  EXPECT_EQ(front()->prevItem->prevItem->prevItem->idx, 17);
  EXPECT_EQ(front()->nextItem->nextItem->nextItem->idx, 23);
}

TEST_F(Collection, TheOtherPartBuildsAFreshPage) {
  auto food = CollectionPage::getInstance("food");
  EXPECT_EQ(CollectionPage::getInstance("food"), food);
  auto animals = CollectionPage::getInstance("animal");
  EXPECT_NE(animals, food);
  EXPECT_EQ(animals->type(), "animal");
  EXPECT_EQ(animals->list().back(), animals->card(1));
}
