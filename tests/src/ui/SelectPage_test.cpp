/*
 * Plays the game carousel with real drags and taps and checks where the cards rest, which games
 * they show and what a tap starts. Three cards serve the whole display order: a drag that goes far
 * enough recycles a card to the next game, and a snap then brings the nearest card to the top of
 * the arc. A tap raises the prompt, and a video watched to its end opens the centre game or the
 * cartoon player. Later tests cover the return from a game, with its stamp, count and new-word
 * hint. The `hud` and `movie` lists record what the page asks of its surroundings.
 */
#include "ui/SelectPage.h"

#include <gtest/gtest.h>

#include "ui/CollectionPage.h"
#include "ui/PopupLayer.h"

#include <cmath>

#include "tests/src/ui/CarouselFixture.h"

namespace {

using Carousel = CarouselFixture;

// The expected numbers fit a circle of radius about 6416 with cards 12 degrees apart: 6416 * sin
// 12 is about 1334 to the side of 1193, and 6416 * (1 - cos 12) is about 140 below 779.
struct RestPlace {
  const char* card;
  double x, y, rotation, scale;
};

}  // namespace

TEST_F(Carousel, CardsRestOnTheTopOfTheArc) {
  open("Food");
  const RestPlace expected[] = {
      {"left", -141, 919, -12, 0.8325},
      {"centre", 1193, 779, 0, 1},
      {"right", 2527, 919, 12, 0.8325},
  };
  ASSERT_EQ(page->items().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const auto& card = *page->items()[i];
    SCOPED_TRACE(expected[i].card);
    EXPECT_NEAR(card.x(), expected[i].x, 1);
    EXPECT_NEAR(card.y(), expected[i].y, 1);
    EXPECT_NEAR(card.rotation(), expected[i].rotation, 1e-6);
    EXPECT_NEAR(card.scaleX(), expected[i].scale, 1e-3);
    EXPECT_NEAR(card.scaleY(), expected[i].scale, 1e-3);
  }
  EXPECT_EQ(rt::AssetMisses::count(), 0u);
}

TEST_F(Carousel, FirstVisitShowsGameOneBetweenItsNeighbours) {
  open("Food");
  EXPECT_EQ(games(), (std::vector<int>{11, 1, 2}));
  // Rebuilding the fixture inside the test gives the second package a first visit of its own; the
  // framework's final TearDown matches this second SetUp.
  TearDown();
  SetUp();
  open("Animal");
  EXPECT_EQ(games(), (std::vector<int>{7, 1, 4}));
}

TEST_F(Carousel, AShortDragSnapsBackAndALongerOneBringsTheNeighbour) {
  open("Food");
  // 300 px stays short of the roughly 384 px at which a card is recycled, and 450 px passes it.
  // The snap back still plays the flip sound.
  dragBy(-300);
  EXPECT_EQ(centreGame(), 1);
  EXPECT_EQ(plays("FX_FLIP"), 1u);
  EXPECT_FALSE(page->snapping());
  EXPECT_NEAR(page->angleOf(*page->items()[1]), SelectPage::kTop, 1e-9) << "the snap ends exactly at the top";

  dragBy(-450);
  EXPECT_EQ(games(), (std::vector<int>{1, 2, 3}));
  EXPECT_NEAR(page->items()[1]->x(), 1193, 1e-6);
  EXPECT_NEAR(page->items()[0]->x(), -141, 1);

  // From game 2 the two drags go to 1 and then wrap to 11, the last in the food order.
  dragBy(450);
  dragBy(450);
  EXPECT_EQ(games(), (std::vector<int>{10, 11, 1})) << "right drags run the display order backwards";
  dragBy(450);
  EXPECT_EQ(centreGame(), 10);
}

TEST_F(Carousel, OneLongDragRecyclesAgainAndAgainInDisplayOrder) {
  open("Food");
  // The first recycle comes after about 384 px, each further one after a whole card step (about 1344 px).
  env.h.drag(1900, kCardY, 20, kCardY, 600);
  env.h.wait(400);
  auto& index = GameIndexVo::getInstance();
  auto g = games();
  // 384 + 1344 = 1728 px is within the 1880 px drag, while a third recycle would need about 3072,
  // so the centre goes 1, 2, 3.
  EXPECT_EQ(g[1], 3) << "two recycles in one drag of 1880 px";
  EXPECT_EQ(g[0], index.getIdx(g[1], -1));
  EXPECT_EQ(g[2], index.getIdx(g[1], 1));
  const double restX[] = {-141, 1193, 2527};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(page->items()[i]->x(), restX[i], 1);
}

TEST_F(Carousel, AnimalCarouselTurnsAndWrapsThroughItsOrder) {
  open("Animal");
  const std::vector<int> order = {1, 4, 2, 3, 6, 8, 5, 9, 10, 11, 7};
  for (size_t step = 1; step <= order.size(); ++step) {
    dragBy(-450);
    // The remainder closes the circle: after step 11 the index is 11 % 11 = 0, which is game 1
    // again.
    EXPECT_EQ(centreGame(), order[step % order.size()]) << "after " << step << " turns";
  }
  dragBy(450);
  EXPECT_EQ(games(), (std::vector<int>{11, 7, 1}));
  // One flip for each of the 11 left drags and one for the drag back.
  EXPECT_EQ(plays("FX_FLIP"), order.size() + 1);
}

TEST_F(Carousel, APressAndReleaseCloseTogetherIsATapOnTheCentreGame) {
  struct Case {
    double apart;
    bool tap;
  };
  open("Food");
  // 29 and 31 px lie on either side of the limit between a tap and a drag.
  for (Case c : {Case{0, true}, Case{29, true}, Case{31, false}}) {
    SCOPED_TRACE(c.apart);
    // The press is over the left card on purpose: the tap must still choose game 1, the one in the
    // centre.
    const double x = 300, y = 700;  // over the left card
    env.h.press(x, y);
    env.h.frames(1);
    env.h.move(x + c.apart, y);
    env.h.frames(1);
    env.h.release(x + c.apart, y);
    env.h.frames(1);
    EXPECT_EQ(prompt->visible(), c.tap);
    if (c.tap) EXPECT_EQ(page->curGameIdx(), 1);
    env.h.wait(SelectPage::kSnapMs + 50);
    // A tapped case has to finish its prompt before the next case can press the carousel again.
    if (prompt->visible()) {
      env.h.tap(kStageW - 20, kStageH - 20);
      env.videoClosed(false);
    }
    EXPECT_EQ(centreGame(), 1);
  }
  EXPECT_TRUE(SubGamePage::getInstance()->isClosed()) << "a video closed early opens nothing";
}

TEST_F(Carousel, AWatchedVideoOpensTheTappedGameInTheHost) {
  open("Food");
  dragBy(450);
  dragBy(450);
  ASSERT_EQ(centreGame(), 10);
  env.h.tap(kCardX, kCardY);
  ASSERT_TRUE(prompt->visible());
  env.h.tap(kStageW / 2.0, kStageH * 0.9);
  env.videoClosed(true);
  auto host = SubGamePage::getInstance();
  EXPECT_FALSE(host->isClosed());
  EXPECT_EQ(host->gameConfig().def, "EatGame");
  EXPECT_EQ(GameIndexVo::getInstance().curIdx(), 10);
  EXPECT_EQ(hud, std::vector<bool>{false});
}

TEST_F(Carousel, TheFoodCartoonOpensItsPlayerAndItsPreviewFollowsDrags) {
  open("Food");
  // One step right from game 1 wraps to game 11, the cartoon, whose preview plays only while it is
  // in the centre.
  dragBy(450);
  EXPECT_EQ(movie, std::vector<std::string>{"play"});
  dragBy(-450);
  EXPECT_EQ(movie.back(), "pause");
  dragBy(450);
  movie.clear();
  env.h.tap(kCardX, kCardY);
  env.h.tap(kStageW / 2.0, kStageH * 0.9);
  env.videoClosed(true);
  EXPECT_EQ(movie, (std::vector<std::string>{"pause", "player"}));
  EXPECT_TRUE(SubGamePage::getInstance()->isClosed());
}

TEST_F(Carousel, PressesAboveTheZoneAndDuringTheSnapStartNothing) {
  open("Food");
  // This is y = 202, ten pixels above the zone's upper edge at 212.
  env.h.tap(900, 392 - 180 - 10);
  EXPECT_FALSE(prompt->visible());
  EXPECT_FALSE(page->dragging());

  // 200 px is too short to change the game, and with no wait after the release the page is still
  // snapping when the tap comes.
  env.h.drag(kCardX, kCardY, kCardX - 200, kCardY, 200);
  ASSERT_TRUE(page->snapping());
  env.h.tap(kCardX, kCardY);
  EXPECT_FALSE(prompt->visible()) << "the snap ignores presses";
}

TEST_F(Carousel, AfterAPlayTheCardIsStampedAndCounted) {
  open("Food");
  env.h.tap(kCardX, kCardY);
  env.h.tap(kStageW / 2.0, kStageH * 0.9);
  env.videoClosed(true);
  ASSERT_EQ(page->curGameIdx(), 1);
  GameIndexVo::getInstance().addGameCount();
  auto host = SubGamePage::getInstance();
  // With the host still open, `updateCount` must leave the hud alone; closing the host first is
  // what lets the card catch up.
  if (!host->isClosed()) {
    hud.clear();
    page->updateCount();
    EXPECT_TRUE(hud.empty()) << "nothing while a game is open";
    host->onClose();
  }
  hud.clear();
  page->updateCount();
  EXPECT_EQ(hud, std::vector<bool>{true});
  auto& card = *page->items()[1];
  EXPECT_FALSE(card.stamp()->visible());
  env.h.wait(SelectItem::kUpdateDelayMs + 800);
  EXPECT_TRUE(card.stamp()->visible());
  EXPECT_EQ(card.counter()->getValue(), 1);
  EXPECT_EQ(plays("FX_YINZHANG"), 1u);
  // The count must also have reached the saved store, where game 1 is slot 0.
  EXPECT_EQ(reread(GameData::STORE_NAME)["gameCount"][0], 1);
}

TEST_F(Carousel, NewWordCardsAreAnnouncedOnceUntilTheCollectionIsOpened) {
  open("Food");
  auto collection = std::dynamic_pointer_cast<rt::MovieClip>(page->getChildByName("btnCollection"));
  ASSERT_NE(collection, nullptr);
  page->updateCount();
  EXPECT_EQ(plays("FX_STARS_HINT"), 0u);
  GameIndexVo::getInstance().vo()->onWordGot("Pink");
  // Two calls for one new word: the second must not repeat the hint. The button stays on frame 2
  // until it is tapped.
  page->updateCount();
  page->updateCount();
  EXPECT_EQ(plays("FX_STARS_HINT"), 1u);
  EXPECT_EQ(collection->currentFrame(), 2);

  auto at = rt::Harness::centreOf(*collection);
  env.h.tap(at.x, at.y);
  EXPECT_EQ(collection->currentFrame(), 1);
  auto shown = CollectionPage::getInstance("food");
  EXPECT_EQ(shown->parent(), popups.get()) << "the food collection opens";
  PopupLayer::leave(*shown);
  EXPECT_FALSE(page->dragging()) << "a button press never starts a drag";
  EXPECT_FALSE(prompt->visible());
}

TEST_F(Carousel, HomeButtonPulsesAndThenGoesBackToTheMap) {
  open("Animal");
  int heard = 0;
  env.h.stage().addEventListener(SelectPage::BACK_TO_START, [&](rt::Event&) { ++heard; });
  auto home = page->getChildByName("btnHome");
  ASSERT_NE(home, nullptr);
  EXPECT_NEAR(home->x(), 2135 - 100, 1e-9);
  auto at = rt::Harness::centreOf(*home);
  env.h.tap(at.x, at.y);
  EXPECT_EQ(heard, 0);
  // The event waits for the button's pulse to end, so nothing is heard right after the tap and one
  // event after both halves.
  env.h.wait(2 * SelectPage::kPulseMs + 50);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(plays("FX_CLICK"), 1u);
}

TEST_F(Carousel, TheWeChatMarkShowsOnlyInChinese) {
  // Set before `open`, so the page is built with the language in place. The second half sets none
  // and relies on the rebuilt fixture to be out of Chinese.
  GameData::lang = GameData::LANG_ZH;
  open("Food");
  EXPECT_TRUE(page->getChildByName("wxHao")->visible());
  EXPECT_FALSE(page->getChildByName("tj")->visible());
  EXPECT_FALSE(page->getChildByName("btnReview")->visible());
  TearDown();
  SetUp();
  open("Food");
  EXPECT_FALSE(page->getChildByName("wxHao")->visible());
}

TEST_F(Carousel, Screenshots) {
  open("Food");
  GameData::gameCount[0] = 12;
  // The card reads the stored count in `setIdx`, so the same game is set again to make the 12
  // appear in the picture.
  page->items()[1]->setIdx(1);
  shoot("carousel_food");
  TearDown();
  SetUp();
  open("Animal");
  shoot("carousel_animal");
}
