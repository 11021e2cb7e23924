/*
 * Plays the feeding game with presses, drags and waits, and checks the choice of foods, the
 * feeding rules, the rabbit's states and sounds, the win and closing at awkward moments. onStart
 * picks the target and bounces the foods in, so most tests let them settle before reading
 * positions. A press opens the rabbit's mouth; the target is eaten when it is moved or released
 * close enough, and any other food goes home. Four feeds make a win, which comes only after the
 * rabbit's last answer.
 */
#include "abc_food/subgames/eat/EatGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "subgames/SpokenWord.h"
#include "controller/DailyTaskController.h"
#include "runtime/render/Renderer.h"
#include "tests/src/abc_food/subgames/eat/EatFixture.h"
#include "tests/support/TodaysTasks.h"

namespace {

using Eat = EatFixture;

TEST_F(Eat, BuiltGameShowsBlankSlotsAndFoodsAndAStandingRabbit) {
  for (int n = 1; n <= EatGame::kSlots; ++n) EXPECT_EQ(slot(n)->currentFrame(), EatGame::kBlankFrame);
  for (int n = 1; n <= EatGame::kFoods; ++n) EXPECT_EQ(food(n)->currentFrame(), EatGame::kBlankFrame);
  EXPECT_EQ(rabbitLabel(), "stand");
  EXPECT_EQ(game->getRabbit()->status(), Rabbit::STAND);
}

TEST_F(Eat, StartShowsTheTargetInEverySlotAndDropsInOneTargetAndTwoOthers) {
  size_t mark = sound->mark();
  startAndSettle();
  // The target is a frame number shared by slots and foods, which is why it can be compared with
  // currentFrame() directly.
  ASSERT_GE(game->target(), 1);
  ASSERT_LE(game->target(), 6);
  EXPECT_TRUE(playedSince(mark, EatGame::FX_EAT_INTRO));
  for (int n = 1; n <= EatGame::kSlots; ++n) {
    EXPECT_EQ(slot(n)->currentFrame(), game->target());
    EXPECT_EQ(slotMark(n)->currentFrame(), 1);
    EXPECT_DOUBLE_EQ(slot(n)->alpha(), 1);
  }
  std::set<int> shown;
  int targets = 0;
  for (int n = 1; n <= EatGame::kFoods; ++n) {
    shown.insert(food(n)->currentFrame());
    // Adds 1 for each food that shows the target. One target together with three different frames
    // means that the other two also differ from each other.
    targets += food(n)->currentFrame() == game->target();
    EXPECT_NEAR(food(n)->y(), 758.75, 1e-9) << "food " << n << " rests on its plate";
    EXPECT_DOUBLE_EQ(food(n)->scaleX(), 1);
  }
  EXPECT_EQ(targets, 1);
  EXPECT_EQ(shown.size(), 3u);
}

// The target is the next food of the variant bag "eat_data", taken at the start of each play.
TEST_F(Eat, EachPlayFeedsTheNextFoodOfTheVariantBag) {
  game->destroy();
  // Foods are taken from the front of the list: the two plays get 4 and 1, and 6 is left over. The
  // list has to be in place before onStart, which takes the food.
  rt::Store::open("eat_data")->data() = {{"version", "1"}, {"list", {4, 1, 6}}};
  for (int expected : {4, 1}) {
    game = SubGame::make<EatGame>(clip);
    game->onStart();
    EXPECT_EQ(game->target(), expected);
    h.wait(kSettleMs);
    for (int n = 1; n <= EatGame::kSlots; ++n) EXPECT_EQ(slot(n)->currentFrame(), expected);
    game->destroy();
  }
  EXPECT_EQ(rt::Store::open("eat_data")->data()["list"], nlohmann::json({6}));
  game = SubGame::make<EatGame>(clip);
}

TEST_F(Eat, WrongFoodAtTheMouthComesBackAndTheRabbitLooksWrongUntilItsSoundEnds) {
  startAndSettle();
  auto wrong = otherFood();
  rt::Point home{wrong->x(), wrong->y()};
  size_t mark = sound->mark();
  // Across the mouth and on, then back to 100 px from it: a wrong food is never eaten while it moves.
  rt::Point from = at(wrong);
  h.press(from.x, from.y);
  // Frames count from 1 and the words from 0, hence the minus 1.
  EXPECT_TRUE(playedSince(mark, SpokenWord::id(EatGame::words[wrong->currentFrame() - 1]))) << "its word is spoken";
  EXPECT_TRUE(playedSince(mark, EatGame::FX_CLICK_FOOD));
  // A frame runs after each move, so a check made per frame would also get its chance to feed
  // wrongly.
  for (rt::Point p : {mouth(), mouth(10, 5), mouth(100, 0)}) h.move(p.x, p.y), h.frames(1);
  EXPECT_EQ(game->feeds(), 0);
  // 100 px is near enough for the target to be eaten on release, so only the kind of food decides
  // here.
  h.release(mouth(100, 0).x, mouth(100, 0).y);
  h.frames(1);
  EXPECT_EQ(game->feeds(), 0);
  EXPECT_EQ(game->getRabbit()->status(), Rabbit::WRONG);
  EXPECT_EQ(rabbitLabel(), "wrong");
  EXPECT_TRUE(playedSince(mark, EatGame::FX_RABBIT_WRONG));
  EXPECT_TRUE(playedSince(mark, EatGame::FX_FOOD_RESET));
  // By now the food is home but the wrong sound still plays; the rabbit's pose follows the sound,
  // not the food.
  h.wait(400);
  EXPECT_NEAR(wrong->x(), home.x, 1e-6);
  EXPECT_NEAR(wrong->y(), home.y, 1e-6);
  EXPECT_EQ(rabbitLabel(), "wrong") << "until the wrong sound ends";
  h.wait(3000);
  EXPECT_EQ(game->getRabbit()->status(), Rabbit::STAND);
  EXPECT_EQ(rabbitLabel(), "stand");
}

// A release within 250 px of the mouth feeds the rabbit; at 250 px the food bounces home and the rabbit stands.
struct ReleaseCase {
  double dx, dy;
  bool eaten;
};
class EatRelease : public EatFixture, public ::testing::WithParamInterface<ReleaseCase> {};

// The limit is strict: 249 px feeds and 250 px does not. Sideways, above and below are tried
// because the distance counts, not the direction.
TEST_P(EatRelease, TargetReleasedNearTheMouthIsEatenElseGoesHome) {
  startAndSettle();
  auto target = targetFood();
  rt::Point home{target->x(), target->y()};
  dragFood(target, mouth(GetParam().dx, GetParam().dy));
  h.frames(1);
  if (GetParam().eaten) {
    EXPECT_EQ(game->feeds(), 1);
    EXPECT_EQ(game->getRabbit()->status(), Rabbit::EAT);
    EXPECT_FALSE(target->visible());
    // Slots are ticked from the left by number: the first feed moves the mark in slot 1 to frame 2
    // and leaves slot 2 on frame 1.
    EXPECT_EQ(slotMark(1)->currentFrame(), 2);
    EXPECT_EQ(slotMark(2)->currentFrame(), 1);
    h.wait(400);
    for (int n = 1; n <= EatGame::kFoods; ++n) {
      // The eaten food is left out because it is hidden outright, not faded.
      if (food(n) != target) EXPECT_DOUBLE_EQ(food(n)->alpha(), 0) << "the others fade out";
    }
  } else {
    EXPECT_EQ(game->feeds(), 0);
    h.wait(400);
    EXPECT_NEAR(target->x(), home.x, 1e-6);
    EXPECT_NEAR(target->y(), home.y, 1e-6);
    EXPECT_EQ(game->getRabbit()->status(), Rabbit::STAND);
  }
}

INSTANTIATE_TEST_SUITE_P(Radius, EatRelease,
                         ::testing::Values(ReleaseCase{249, 0, true}, ReleaseCase{0, -249, true},
                                           ReleaseCase{250, 0, false}, ReleaseCase{0, 250, false}),
                         [](const ::testing::TestParamInfo<ReleaseCase>& info) {
                           const ReleaseCase& c = info.param;
                           // Test names may not hold a minus sign, so the distance loses its sign
                           // and a word gives the direction: {0, -249, true} becomes Above249Eaten
                           // and {250, 0, false} becomes Sideways250GoesHome.
                           const double off = std::max(std::abs(c.dx), std::abs(c.dy));
                           return std::string(c.dx != 0 ? "Sideways" : c.dy < 0 ? "Above" : "Below") +
                                  std::to_string(static_cast<int>(off)) + (c.eaten ? "Eaten" : "GoesHome");
                         });

TEST_F(Eat, TargetHeldOverTheMouthIsEatenBeforeTheFingerLifts) {
  startAndSettle();
  auto target = targetFood();
  rt::Point from = at(target);
  h.press(from.x, from.y);
  h.frames(12);  // the mouth is open by now
  EXPECT_EQ(game->getRabbit()->status(), Rabbit::KEEP_OPEN);
  h.move(mouth(60, 0).x, mouth(60, 0).y);
  EXPECT_EQ(game->feeds(), 0) << "60 px away: still moving";
  // (30, 30) is about 42 px from the mouth. A moving food has to come much closer than a released
  // one: 60 px is not enough here, though a release there would feed.
  h.move(mouth(30, 30).x, mouth(30, 30).y);
  EXPECT_EQ(game->feeds(), 1);
  EXPECT_EQ(game->getRabbit()->status(), Rabbit::EAT);
  // Let go far outside the release radius, where a food that was still being dragged would go
  // home.
  h.release(mouth(400, 0).x, mouth(400, 0).y);
  h.frames(1);
  EXPECT_EQ(game->feeds(), 1) << "the later release has no effect";
  EXPECT_EQ(game->getRabbit()->status(), Rabbit::EAT);
}

TEST_F(Eat, EyesFollowTheDraggedFoodWhileTheMouthIsOpen) {
  startAndSettle();
  auto f = otherFood();
  rt::Point from = at(f);
  h.press(from.x, from.y);
  h.frames(12);
  rt::Point to{from.x - 100, from.y + 40};
  h.move(to.x, to.y);
  auto eyes = game->getRabbit()->animation()->getChild<rt::DisplayContainer>("eyes");
  ASSERT_NE(eyes, nullptr);
  // The eyes work in their own coordinates, so the finger's stage point is converted first.
  rt::Point p = eyes->globalToLocal(to);
  for (auto [name, centre] : {std::pair{"eye1", Rabbit::kEye1Centre}, std::pair{"eye2", Rabbit::kEye2Centre}}) {
    auto eye = eyes->getChildByName(name);
    ASSERT_NE(eye, nullptr) << name;
    // Each eye shifts by a twentieth of its distance to the food: a food 100 to the right of the
    // centre moves the eye 5 to the right.
    EXPECT_NEAR(eye->x(), centre.x + 0.05 * (p.x - centre.x), 1e-6) << name;
    EXPECT_NEAR(eye->y(), centre.y + 0.05 * (p.y - centre.y), 1e-6) << name;
  }
}

TEST_F(Eat, PressDuringWrongStopsTheWrongSoundSoTheRabbitKeepsItsMouthOpen) {
  startAndSettle();
  dragFood(otherFood(), mouth(0, 100));
  h.frames(1);
  ASSERT_EQ(game->getRabbit()->status(), Rabbit::WRONG);
  // Long enough for the food to get home, short enough for the wrong sound to be still playing
  // when the next press comes.
  h.wait(400);
  rt::Point from = at(otherFood());
  h.press(from.x, from.y);
  EXPECT_EQ(game->getRabbit()->status(), Rabbit::OPEN);
  EXPECT_EQ(SoundCtrller::getInstance().liveFx(EatGame::FX_RABBIT_WRONG), nullptr);
  h.wait(3000);  // longer than the wrong sound
  EXPECT_EQ(game->getRabbit()->status(), Rabbit::KEEP_OPEN) << "the stopped sound's end never makes it stand";
}

TEST_F(Eat, EatenBeforeTheMouthHasOpenedTheOpenHookNeverSwitchesToKeepOpen) {
  startAndSettle();
  auto target = targetFood();
  rt::Point from = at(target);
  h.press(from.x, from.y);
  // One frame only, so that the opening animation is still running when the food is eaten.
  h.frames(1);
  ASSERT_EQ(game->getRabbit()->status(), Rabbit::OPEN);
  h.move(mouth().x, mouth().y);
  ASSERT_EQ(game->feeds(), 1);
  // Twelve frames are enough for the mouth to open in other tests, so thirty would bring out a
  // late end of the opening. The state is checked on each frame because the switch could be brief.
  for (int i = 0; i < 30; ++i) {
    h.frames(1);
    ASSERT_NE(game->getRabbit()->status(), Rabbit::KEEP_OPEN) << "frame " << i;
  }
  h.release(mouth().x, mouth().y);
}

TEST_F(Eat, FoodGrabbedWhileItBouncesInGetsItsNormalSizeBack) {
  game->onStart();
  h.wait(1000 + 500 + 120);  // food1 is in its first, squashing step
  auto f = food(1);
  // Guards the timing above: if the food were not squashed at this moment, the checks on its
  // restored size would prove nothing.
  ASSERT_NE(f->scaleX(), 1);
  rt::Point from = at(f);
  h.press(from.x, from.y);
  EXPECT_DOUBLE_EQ(f->scaleX(), 1);
  EXPECT_DOUBLE_EQ(f->scaleY(), 1);
  h.wait(500);
  EXPECT_DOUBLE_EQ(f->scaleX(), 1) << "the bounce no longer runs";
  // The finger does not move after the press, so the food must stay at the x where it was grabbed;
  // the clip's origin is taken off to get from stage to clip coordinates.
  EXPECT_NEAR(f->x(), from.x - clip->localToGlobal({0, 0}).x, 1e-6) << "it follows the finger only";
  h.release(from.x, from.y);
}

TEST_F(Eat, TwoFingersDragTwoFoodsAndTheFirstFeedEndsBoth) {
  startAndSettle();
  auto target = targetFood();
  auto other = otherFood();
  rt::Point a = at(target), b = at(other);
  // The wrong food is held by finger 2 and the target by finger 1; the ids keep the two drags
  // apart.
  h.press(b.x, b.y, 2);
  h.press(a.x, a.y, 1);
  h.move(b.x, b.y + 200, 2);
  EXPECT_NEAR(at(other).y, b.y + 200, 1e-6);
  h.move(mouth().x, mouth().y, 1);
  ASSERT_EQ(game->feeds(), 1);
  // Read after the feed, so that any further movement must come from finger 2's drag still being
  // alive.
  double y = other->y();
  h.move(b.x, b.y + 300, 2);
  EXPECT_DOUBLE_EQ(other->y(), y) << "the feed released the other finger's drag";
  h.release(b.x, b.y + 300, 2);
  h.release(mouth().x, mouth().y, 1);
}

// A child feeds the rabbit four times, trying a wrong food first each time.
TEST_F(Eat, FourFeedsWinOnceAfterTheLastAnswerAndReportTheDailyTask) {
  setTodaysTasks({14, 2, 3});  // today's tasks include feeding the rabbit
  auto feedRabbitDone = [] { return todaysTaskDone(DailyTaskController::TASK_FEED_RABBIT); };
  ASSERT_FALSE(feedRabbitDone()) << "only this test completes the task";
  game->onStart();
  for (int feed = 1; feed <= 4; ++feed) {
    h.wait(kSettleMs);
    std::set<int> shown;
    for (int n = 1; n <= EatGame::kFoods; ++n) shown.insert(food(n)->currentFrame());
    EXPECT_EQ(shown.size(), 3u) << "order " << feed;
    EXPECT_TRUE(shown.count(game->target())) << "order " << feed;
    for (int n = 1; n <= EatGame::kFoods; ++n) {
      EXPECT_TRUE(food(n)->visible() && food(n)->alpha() == 1) << "order " << feed << " food " << n;
    }
    // A wrong food is tried first each time and must leave the count at feed - 1.
    dragFood(otherFood(), mouth(0, 80));
    h.wait(400);
    EXPECT_EQ(game->feeds(), feed - 1);
    dragFood(targetFood(), mouth(0, 120));
    EXPECT_EQ(game->feeds(), feed);
    EXPECT_EQ(slotMark(feed)->currentFrame(), 2);
    // Holds for the fourth feed as well: the win may come only during the wait that follows.
    EXPECT_EQ(events.completes, 0) << "not before the rabbit has answered";
    EXPECT_FALSE(feedRabbitDone());
    h.wait(kAnswerMs);
  }
  EXPECT_EQ(events.completes, 1);
  EXPECT_TRUE(feedRabbitDone());
  EXPECT_EQ(game->getRabbit()->status(), Rabbit::STAND);
  // Time enough for a second win or a fifth order to appear, if either were still to come.
  h.wait(kSettleMs);
  EXPECT_EQ(events.completes, 1);
  // A food may be out of sight in two ways, hidden after being eaten or faded to alpha 0, and both
  // are accepted.
  for (int n = 1; n <= EatGame::kFoods; ++n) EXPECT_FALSE(food(n)->visible() && food(n)->alpha() > 0) << "no new order";
}

TEST_F(Eat, ClosedWhileTheRabbitEatsNothingFollows) {
  startAndSettle();
  auto target = targetFood();
  dragFood(target, mouth());
  ASSERT_EQ(game->feeds(), 1);
  // Taken after the feed, so that only sounds started from the closing onwards count.
  size_t mark = sound->mark();
  game->destroy();
  EXPECT_EQ(SoundCtrller::getInstance().liveFx(Rabbit::FX_EAT), nullptr);
  // Covers both the rabbit's answer and the arrival of a new order, the two things that normally
  // follow a feed.
  h.wait(kAnswerMs + kSettleMs);
  EXPECT_FALSE(playedSince(mark, Rabbit::FX_RABBIT_HAPPY));
  EXPECT_EQ(events.completes, 0);
  EXPECT_FALSE(target->visible()) << "no new order";
  // Presses where the foods stand start nothing.
  size_t later = sound->mark();
  rt::Point p = at(otherFood());
  h.tap(p.x, p.y);
  EXPECT_TRUE(played(later).empty());
}

TEST_F(Eat, ClosedDuringADragTheDragAndTheWrongSoundEndDoNothing) {
  startAndSettle();
  dragFood(otherFood(), mouth(0, 60));
  auto f = targetFood();
  rt::Point from = at(f);
  h.press(from.x, from.y);
  h.move(from.x - 50, from.y);
  game->destroy();
  // The manager may keep a cancelled drag in its list for a while, so an entry marked `deled` is
  // as good as an empty list.
  EXPECT_TRUE(MultiDragManager::getInstance().items().empty() ||
              std::all_of(MultiDragManager::getInstance().items().begin(), MultiDragManager::getInstance().items().end(),
                          [](const auto& i) { return i->deled; }));
  double x = f->x();
  // The held food is the target, so a drag that had survived the closing would feed the rabbit
  // right here.
  h.move(mouth().x, mouth().y);
  h.release(mouth().x, mouth().y);
  h.wait(3000);
  EXPECT_DOUBLE_EQ(f->x(), x);
  EXPECT_EQ(game->feeds(), 0);
}

// The picture a child sees after one feed, dragging the next food towards the open mouth.
TEST_F(Eat, ScreenshotShowsTheRabbitTheSlotsAndTheFoods) {
  startAndSettle();
  dragFood(targetFood(), mouth());
  // Waits out the answer and the next order, so that the picture holds one ticked slot and three
  // new foods.
  h.wait(kAnswerMs + kSettleMs);
  ASSERT_EQ(game->feeds(), 1);
  rt::Point from = at(food(1));
  h.press(from.x, from.y);
  h.frames(14);
  h.move(from.x - 300, from.y + 40);
  // The frame after the move lets the scene catch up before it is drawn.
  h.frames(1);
  std::string file = std::string(QUILL_ASSETS) + "/../eat_game.png";
  EXPECT_TRUE(rt::saveScreenshot(h.stage(), 1920, 1080, file));
  // Released only after the picture is saved, which shows the food in mid-drag.
  h.release(from.x - 300, from.y + 40);
}

}  // namespace
