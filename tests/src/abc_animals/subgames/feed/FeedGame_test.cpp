/*
 * Drives the feeding game with simulated time and touches and judges it by clip frames, positions,
 * sounds and reported wins. A test starts the game, waits until touches are taken, drops the food
 * on a right or a wrong animal, then waits in frames or milliseconds for the reaction. Right and
 * wrong slots are worked out from the current food, so a test need not know which animals were
 * drawn. The drop rule and the random draw are tested directly, without touches.
 */
#include "abc_animals/subgames/feed/FeedGame.h"

#include <gtest/gtest.h>

#include <set>

#include "subgames/FirstClip.h"
#include "subgames/SpokenWord.h"
#include "tests/src/abc_animals/subgames/AnimalGameFixture.h"

namespace {

class Feed : public AnimalGameFixture<FeedGame> {
 protected:
  // The animals have risen and the first food has been asked for.
  static constexpr double kReadyMs = 4000 + 3000;
  // Longer than eating, being happy, the next drop and its question.
  static constexpr double kAnswerMs = 5000;

  const char* package() const override { return "swfs/feedAnimal"; }

  std::shared_ptr<rt::MovieClip> slot(int i) const { return child("a" + std::to_string(i + 1)); }
  std::shared_ptr<rt::MovieClip> animal(int i) const { return game->animal(i); }
  int state(int i) const { return animal(i)->currentFrame(); }
  // The slot (0..2) of the animal that eats the current food, and one that does not.
  int rightSlot() const { return findSlot(true); }
  int wrongSlot() const { return findSlot(false); }
  // Returns the lowest slot whose animal's pair equals the food (right) or differs from it
  // (wrong), or -1 if there is none. Pairs run from 1 to 3 and food() is 0 until the first food is
  // asked for, so no right slot is found before that.
  int findSlot(bool right) const {
    for (int i = 0; i < FeedGame::kSlots; ++i) {
      if ((FeedGame::pairOf(game->animalFrame(i)) == game->food()) == right) return i;
    }
    return -1;
  }
  std::string word(int i) const { return FeedGame::WORDS[game->animalFrame(i) - 1]; }

  // Presses on the food's position, drags it to the stage point `to`, releases.
  void dragFoodTo(rt::Point to, double ms = 300, int id = 1) {
    rt::Point from = at(game->foodClip());
    h.drag(from.x, from.y, to.x, to.y, ms, id);
  }
  // dx and dy shift the drop from the slot's origin, to aim at the inside or the edge of its
  // window.
  void dragFoodToSlot(int i, double dx = 0, double dy = 0) {
    dragFoodTo(onStage({slot(i)->x() + dx, slot(i)->y() + dy}));
  }
  void startAndWait() {
    game->onStart();
    h.wait(kReadyMs);
    ASSERT_TRUE(game->canTouch());
  }
};

struct DropCase {
  const char* name;
  rt::Point food;
  int slot;
};

class FeedDropWindow : public ::testing::TestWithParam<DropCase> {};

// Slots 300 px apart, so their windows (200 px each way in x) overlap between them.
TEST_P(FeedDropWindow, TheFirstSlotWithin200InXAnd250InYTakesTheFood) {
  // In x the windows are 300 to 700, 600 to 1000 and 900 to 1300. A food at x 650 is 150 px from
  // both of the first two slots and goes to index 0; at 950 it is 150 px from the last two and
  // goes to index 1.
  std::array<rt::Point, FeedGame::kSlots> slots = {{{500, 800}, {800, 800}, {1100, 800}}};
  EXPECT_EQ(FeedGame::dropSlot(slots, GetParam().food), GetParam().slot);
}

// The limits are strict: x 1299.9 is 199.9 px from the third slot and counts, while 1300 is
// exactly 200 px away and gives -1. In y, 550.1 counts, while 550 and 1050 are both exactly 250 px
// off and do not.
INSTANTIATE_TEST_SUITE_P(
    Cases, FeedDropWindow,
    ::testing::Values(DropCase{"OnA1", {500, 800}, 0}, DropCase{"JustInsideX", {1299.9, 800}, 2},
                      DropCase{"At200InX", {1300, 800}, -1}, DropCase{"JustInsideY", {500, 550.1}, 0},
                      DropCase{"At250InY", {500, 550}, -1}, DropCase{"At250BelowInY", {500, 1050}, -1},
                      DropCase{"OverlapGoesToTheLowerSlot", {650, 800}, 0},
                      DropCase{"OverlapOfA2AndA3", {950, 900}, 1}, DropCase{"FarAway", {100, 100}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Over many draws: one animal of each pair, in the slots in any order; hasCat says whether frame 5 came.
TEST(FeedBuild, OneAnimalOfEachPairAndTheCatFlag) {
  rt::PackageLoader::setRoot(QUILL_ASSETS);
  std::set<std::vector<int>> arrangements;
  int cats = 0;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    // The animals are drawn while the game is built, so the seed has to be set before make.
    rt::Random::instance().seed(seed);
    auto loaded = rt::PackageLoader::loadSync("swfs/feedAnimal");
    ASSERT_TRUE(loaded.ok());
    auto game = SubGame::make<FeedGame>(std::dynamic_pointer_cast<rt::MovieClip>(loaded.package->root()));
    std::vector<int> frames, pairs;
    bool cat = false;
    for (int i = 0; i < FeedGame::kSlots; ++i) {
      frames.push_back(game->animalFrame(i));
      pairs.push_back(FeedGame::pairOf(game->animalFrame(i)));
      cat = cat || game->animalFrame(i) == FeedGame::kCatFrame;
      EXPECT_EQ(game->getView()->getChild<rt::MovieClip>("a" + std::to_string(i + 1))->currentFrame(),
                game->animalFrame(i));
    }
    std::sort(pairs.begin(), pairs.end());
    EXPECT_EQ(pairs, (std::vector<int>{1, 2, 3})) << "seed " << seed;
    EXPECT_EQ(game->hasCat(), cat);
    cats += cat;
    arrangements.insert(frames);
    game->destroy();
  }
  EXPECT_GT(cats, 10);
  EXPECT_LT(cats, 50);
  // Two animals in each of three pairs give 8 choices and three slots give 6 orders, so more than
  // 20 arrangements cannot come from the choice or the order alone.
  EXPECT_GT(arrangements.size(), 20u) << "animals and slot order both vary";
}

TEST_F(Feed, AnimalsRiseOneASecondSayTheirNamesAndTheFirstFoodIsAskedAt4s) {
  std::array<double, 3> homeY{};
  for (int i = 0; i < 3; ++i) {
    // Y grows downwards and an animal waits kRise below its place, so home is the present y less
    // the rise.
    homeY[i] = animal(i)->y() - FeedGame::kRise;
    EXPECT_EQ(state(i), FeedGame::IDLE);
  }
  size_t mark = sound->mark();
  game->onStart();
  // The first animal sets off at 1000 ms and is home by 1520; the second is due a second later and
  // still stands at its start.
  h.wait(1000 + 520);
  EXPECT_NEAR(animal(0)->y(), homeY[0], 1e-6);
  EXPECT_NEAR(animal(1)->y(), homeY[1] + FeedGame::kRise, 1e-6) << "the second has not started";
  EXPECT_TRUE(playedSince(mark, SpokenWord::id(word(0))));
  EXPECT_FALSE(playedSince(mark, SpokenWord::id(word(1))));
  h.wait(2000);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(animal(i)->y(), homeY[i], 1e-6);
  EXPECT_EQ(game->food(), 0);
  h.wait(1000);
  ASSERT_GE(game->food(), 1);
  EXPECT_EQ(child("foodMc")->child<rt::MovieClip>("food")->currentFrame(), game->food());
  EXPECT_TRUE(playedSince(mark, FeedGame::FX_FEED_FOOD_DROP));
  EXPECT_TRUE(playedSince(mark, FeedGame::questionId(game->food())));
  EXPECT_FALSE(game->canTouch()) << "not while the question is asked";
  dragFoodToSlot(rightSlot());
  h.frames(1);
  EXPECT_EQ(state(rightSlot()), FeedGame::IDLE) << "a press during the question starts nothing";
  h.wait(3000);
  EXPECT_TRUE(game->canTouch());
  EXPECT_TRUE(playedSince(mark, FeedGame::FX_INTRO_FEED));
  EXPECT_EQ(game->foodClip()->currentFrame(), game->foodClip()->totalFrames()) << "it holds on its last frame";
}

TEST_F(Feed, AMissReturnsTheFoodHomeAndPressesWorkOnceItIsHome) {
  startAndWait();
  auto food = game->foodClip();
  rt::Point home{food->x(), food->y()};
  // Exactly 200 px off in x is outside slot 0's window, so this is a miss as long as no other
  // slot's window reaches that point.
  dragFoodToSlot(0, 200, 0);
  h.frames(1);
  EXPECT_FALSE(game->canTouch());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(state(i), FeedGame::IDLE);
  h.wait(350);
  EXPECT_NEAR(food->x(), home.x, 1e-6);
  EXPECT_NEAR(food->y(), home.y, 1e-6);
  EXPECT_TRUE(game->canTouch());
}

TEST_F(Feed, AWrongAnimalIsSadAndTheFoodSpringsHome) {
  startAndWait();
  int wrong = wrongSlot();
  size_t mark = sound->mark();
  // Off centre by 150 and 200 px but still inside the window, so it counts as a drop on this
  // animal.
  dragFoodToSlot(wrong, 150, -200);
  h.frames(1);
  EXPECT_EQ(state(wrong), FeedGame::SAD);
  EXPECT_TRUE(playedSince(mark, FeedGame::sadId(word(wrong))));
  h.wait(350);
  EXPECT_TRUE(game->canTouch());
  h.wait(1000);
  EXPECT_EQ(state(wrong), FeedGame::IDLE) << "the sad animation has ended";
  // The current food left the list of three when it was asked for; a wrong answer takes out no
  // further one.
  EXPECT_EQ(game->foodsLeft().size(), 2u) << "the same food waits";
}

TEST_F(Feed, ADropOnASadAnimalCutsItsSadAnimationOff) {
  startAndWait();
  int wrong = wrongSlot();
  dragFoodToSlot(wrong);
  h.wait(350);
  // Holding this pointer keeps the old clip alive, so the new one cannot get the same address and
  // the comparison below is meaningful.
  auto first = firstClip(animal(wrong));
  // Frames the first animation still had to run. Stepping two more than that passes the moment at
  // which its end would have set the animal back to IDLE.
  int left = first->totalFrames() - first->currentFrame();
  dragFoodToSlot(wrong);
  h.frames(1);
  auto second = firstClip(animal(wrong));
  EXPECT_EQ(state(wrong), FeedGame::SAD);
  EXPECT_NE(first, second) << "the state was left and entered again";
  EXPECT_LE(second->currentFrame(), 3) << "it starts afresh";
  h.frames(left + 2);
  EXPECT_EQ(state(wrong), FeedGame::SAD) << "the cut-off animation's end changes nothing";
  h.wait(1000);
  EXPECT_EQ(state(wrong), FeedGame::IDLE);
}

TEST_F(Feed, TheRightAnimalEatsIsHappyAndTheNextFoodComes) {
  startAndWait();
  // Slot and food are noted before the drop, because rightSlot() and food() follow the next food
  // once it comes.
  int right = rightSlot();
  int food = game->food();
  size_t mark = sound->mark();
  dragFoodToSlot(right, -100, 100);
  h.frames(1);
  EXPECT_FALSE(game->canTouch());
  EXPECT_EQ(state(right), FeedGame::IDLE) << "the food is still on its way";
  h.wait(1000);
  EXPECT_TRUE(playedSince(mark, FeedGame::FX_EAT));
  EXPECT_FALSE(game->foodClip()->visible());
  EXPECT_DOUBLE_EQ(game->foodClip()->scaleX(), 1);
  EXPECT_EQ(state(right), FeedGame::EATING);
  bool praised = false;
  for (const char* id : SoundCtrller::RIGHT_IDS) praised = praised || playedSince(mark, id);
  EXPECT_TRUE(praised);
  h.frames(45);
  EXPECT_EQ(state(right), FeedGame::HAPPY);
  EXPECT_TRUE(playedSince(mark, FeedGame::happyId(word(right))));
  h.frames(40);
  EXPECT_EQ(state(right), FeedGame::IDLE);
  EXPECT_NE(game->food(), food);
  EXPECT_TRUE(game->foodClip()->visible());
}

TEST_F(Feed, ASecondFingerStartsNothingAndItsReleaseIsIgnored) {
  startAndWait();
  auto food = game->foodClip();
  rt::Point from = at(food);
  // Finger 1 carries the food 50 px; finger 2 then presses and moves to 300 px, yet the food stays
  // at 50. After finger 2 lets go, finger 1 still moves it to 80, so the drag is tied to the
  // finger that began it.
  h.press(from.x, from.y, 1);
  h.move(from.x + 50, from.y + 40, 1);
  h.press(from.x + 50, from.y + 40, 2);
  h.move(from.x + 300, from.y, 2);
  EXPECT_NEAR(at(food).x, from.x + 50, 1e-6) << "only the first finger moves it";
  h.release(from.x + 300, from.y, 2);
  h.frames(1);
  h.move(from.x + 80, from.y + 60, 1);
  EXPECT_NEAR(at(food).x, from.x + 80, 1e-6) << "the drag goes on";
  h.release(from.x + 80, from.y + 60, 1);
}

struct WinCase {
  const char* name;
  uint32_t seed;
  bool cat;  // the seed draws the cat
};

class FeedWin : public Feed, public ::testing::WithParamInterface<WinCase> {
 protected:
  uint32_t seed() const override { return GetParam().seed; }
};

// A child feeds the three foods, a wrong animal first each time; the win reports TASK_FEED_CAT only with the cat.
TEST_P(FeedWin, ThreeFoodsWinOnceAndReportTheCatTaskOnlyWithTheCat) {
  if (!todaysTasks({6, 2, 3})) GTEST_SKIP() << "today's tasks were drawn by an earlier test of this run";
  bool cat = game->hasCat();
  // Guards the table of cases: it fails if the seed no longer gives the draw that the case names.
  ASSERT_EQ(cat, GetParam().cat);
  startAndWait();
  std::set<int> foods;
  for (int n = 1; n <= FeedGame::kFoods; ++n) {
    // Each round drops on a wrong animal, gives the food 400 ms to get home, then feeds the right
    // one. Even at the third right drop no win may be reported yet; it comes during the wait that
    // follows.
    foods.insert(game->food());
    dragFoodToSlot(wrongSlot());
    h.wait(400);
    dragFoodToSlot(rightSlot());
    EXPECT_EQ(events.completes, 0);
    h.wait(kAnswerMs);
  }
  EXPECT_EQ(foods, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(events.completes, 1);
  EXPECT_EQ(taskDone(DailyTaskController::TASK_FEED_CAT), cat);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FeedWin,
                         ::testing::Values(WinCase{"WithCat", 7, true}, WinCase{"WithoutCat", 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CloseCase {
  const char* name;
  double ms;     // time after onStart
  bool drag;     // a drag in progress when closing
};

class FeedClose : public Feed, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(FeedClose, ClosingLeavesNothingPendingAndStopsItsSounds) {
  game->onStart();
  h.wait(GetParam().ms);
  rt::Point from = at(game->foodClip());
  if (GetParam().drag) h.press(from.x, from.y);
  game->destroy();
  for (const char* id : {FeedGame::FX_INTRO_FEED, FeedGame::FX_FEED_FOOD_DROP}) EXPECT_FALSE(live(id)) << id;
  for (int f = 1; f <= 3; ++f) EXPECT_FALSE(live(FeedGame::questionId(f)));
  for (const auto& w : FeedGame::WORDS) EXPECT_FALSE(live(SpokenWord::id(w))) << w;
  // Marked after the close, so whatever is logged from here on was started by something left
  // running.
  size_t mark = sound->mark();
  std::vector<double> ys;
  for (int i = 0; i < 3; ++i) ys.push_back(game->animal(i)->y());
  h.move(from.x + 200, from.y + 300);
  h.release(from.x + 200, from.y + 300);
  h.wait(8000);
  // front() is evaluated only when the check fails, that is when the list has an entry; on an
  // empty list it would be undefined.
  EXPECT_TRUE(played(mark).empty()) << played(mark).front();
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(game->animal(i)->y(), ys[i]);
    EXPECT_EQ(game->animal(i)->currentFrame(), FeedGame::IDLE);
  }
  EXPECT_NEAR(at(game->foodClip()).x, from.x, 1e-6);
  EXPECT_EQ(events.completes, 0);
}

// At 1200 ms the first animal is rising, at 4500 the question is being asked, and at 7000 the game
// takes touches, so the press really begins a drag.
INSTANTIATE_TEST_SUITE_P(Moments, FeedClose,
                         ::testing::Values(CloseCase{"DuringTheRise", 1200, false},
                                           CloseCase{"DuringTheQuestion", 4500, false},
                                           CloseCase{"DuringADrag", 7000, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
