/*
 * Checks one carousel card against the win counts kept in GameData. `setIdx` shows a game with its
 * stored count at once, while `updateCount` compares the shown count with the stored one and
 * animates a difference after a delay. The tests therefore set counts and index in a chosen order,
 * then step the clock to look at the card between the stages.
 */
#include "ui/SelectItem.h"

#include <gtest/gtest.h>

#include "abc_animals/ui/AnimalSelectItem.h"
#include "abc_food/ui/FoodSelectItem.h"
#include "runtime/anim/Tween.h"
#include "tests/src/ui/CarouselFixture.h"

namespace {

// A food card of the main package's art on the stage, on a fresh food index.
class Card : public CarouselFixture {
 protected:
  void SetUp() override {
    CarouselFixture::SetUp();
    GameIndexVo::getInstance().setVo(std::make_shared<FoodIndexVo>());
    card = rt::ClassRegistry::instance().create<SelectItem>(FoodSelectItem::CLASS);
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->stamp(), nullptr);
    ASSERT_NE(card->counter(), nullptr);
    env.h.stage().addChild(card);
  }
  void TearDown() override {
    env.h.stage().removeChild(card);
    // The counts are static and outlive the test, so they go back to zero for the next one.
    GameData::gameCount.assign(GameData::kFoodGames, 0);
    CarouselFixture::TearDown();
  }
  // Games count from 1 and the table from 0, so win(3, 4) writes slot 2. The card learns of it
  // only through `setIdx` or `updateCount`.
  void win(int game, int count) { GameData::gameCount[game - 1] = count; }
  std::shared_ptr<SelectItem> card;
};

}  // namespace

TEST_F(Card, ShowsItsGameWithStampAndCountOnlyWhenPlayed) {
  win(3, 4);
  // The played game comes between two unplayed ones, so the same card must put its stamp and
  // counter on and take them off again.
  for (int game : {1, 3, 11}) {
    SCOPED_TRACE(game);
    card->setIdx(game);
    EXPECT_EQ(card->idx(), game);
    EXPECT_EQ(card->view()->currentFrame(), game);
    EXPECT_EQ(card->stamp()->visible(), game == 3);
    EXPECT_EQ(card->counter()->visible(), game == 3);
    EXPECT_EQ(card->counter()->getValue(), game == 3 ? 4 : 0);
  }
  EXPECT_EQ(rt::AssetMisses::count(), 0u);
}

TEST_F(Card, FirstWinDropsTheStampShakesAndRaisesTheCounter) {
  card->setIdx(1);
  win(1, 1);
  card->updateCount();
  env.h.wait(SelectItem::kUpdateDelayMs - 50);
  EXPECT_FALSE(card->stamp()->visible()) << "nothing before a second has passed";
  // Now 10 ms past the delay, which catches the stamp while it is still near its starting size.
  env.h.wait(60);
  EXPECT_TRUE(card->stamp()->visible());
  EXPECT_GT(card->stamp()->scaleX(), 3) << "it starts four times its size";
  EXPECT_EQ(plays(SelectItem::FX_STAMP), 1u);
  env.h.wait(SelectItem::kStampMs);
  const auto& layout = FoodSelectItem::LAYOUT;
  EXPECT_DOUBLE_EQ(card->stamp()->scaleX(), 1);
  EXPECT_DOUBLE_EQ(card->stamp()->x(), layout.stampPlace.x);
  EXPECT_DOUBLE_EQ(card->stamp()->y(), layout.stampPlace.y);
  // Two steps of 250 ms bracket the counter's change: still 0 after the first, 1 after the second.
  env.h.wait(250);
  EXPECT_EQ(card->counter()->getValue(), 0) << "the count waits for the shake (0.75 s)";
  env.h.wait(250);
  EXPECT_EQ(card->counter()->getValue(), 1);
  EXPECT_DOUBLE_EQ(card->view()->x(), layout.viewHome.x) << "the shake ends at home";
  EXPECT_DOUBLE_EQ(card->view()->y(), layout.viewHome.y);
}

TEST_F(Card, LaterWinRollsTheCounterWithoutStampOrSound) {
  win(2, 5);
  // Set after the first `win`, the card starts out stamped and showing 5, so going to 6 needs no
  // stamp.
  card->setIdx(2);
  win(2, 6);
  card->updateCount();
  env.h.wait(SelectItem::kUpdateDelayMs + 20);
  EXPECT_EQ(card->counter()->getValue(), 6);
  EXPECT_EQ(plays(SelectItem::FX_STAMP), 0u);
  EXPECT_DOUBLE_EQ(card->stamp()->scaleX(), 1);

  card->updateCount();
  EXPECT_FALSE(rt::Tween::isTweening(static_cast<const rt::Object*>(card.get())))
      << "a counter that shows the count already starts no update";
}

// The game number must not be captured when the update is scheduled, or game 4's win would be
// stamped on a card that now shows game 5.
TEST_F(Card, AnUpdateReadsTheGameTheCardShowsWhenItRuns) {
  card->setIdx(4);
  win(4, 1);
  card->updateCount();
  card->setIdx(5);  // recycled meanwhile to a game never won
  env.h.wait(SelectItem::kUpdateDelayMs + 1000);
  EXPECT_FALSE(card->stamp()->visible());
  EXPECT_EQ(card->counter()->getValue(), 0);
  EXPECT_EQ(plays(SelectItem::FX_STAMP), 0u);
}

TEST_F(Card, AnimalCardsCentreTheirArt) {
  auto animal = rt::ClassRegistry::instance().create<SelectItem>(AnimalSelectItem::CLASS);
  ASSERT_NE(animal, nullptr);
  EXPECT_DOUBLE_EQ(animal->view()->x(), 0);
  EXPECT_DOUBLE_EQ(animal->view()->y(), 0);
  EXPECT_DOUBLE_EQ(animal->stamp()->x(), AnimalSelectItem::LAYOUT.stampPlace.x);
  EXPECT_DOUBLE_EQ(animal->stamp()->y(), AnimalSelectItem::LAYOUT.stampPlace.y);
}
