/*
 * Plays the two silhouette games, in which an animal is dragged from the tray onto its shadow. The
 * arrangement tests build many games from different seeds, without a fixture, to see which slots
 * each animal can take. The others use a shared fixture and first run past the intro, then read
 * the current animal and its target from the game, because both are drawn at random. The two games
 * share the dragging but end differently: the forest wins as soon as the sixth shadow is filled,
 * the sea only after a further delay.
 */
#include "abc_animals/subgames/pinjianying/PinJianYing.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "abc_animals/subgames/pinjianying/PinJianYing2.h"
#include "subgames/SpokenWord.h"
#include "tests/src/abc_animals/subgames/pinjianying/SilhouetteFixture.h"

namespace {

class Forest : public SilhouetteFixture<PinJianYing> {
 protected:
  const char* package() const override { return "swfs/pinjianying"; }
};

class Sea : public SilhouetteFixture<PinJianYing2> {
 protected:
  const char* package() const override { return "swfs/pinjianying2"; }
};

// Over many draws: the bird always in a4, horse and elephant in a1 and a6, koala, monkey and squirrel in a2,
// a3 and a5; every animal has exactly one target.
TEST(ForestArrangement, FixedGroupsPerSlot) {
  // These tests have no fixture, so they set the asset root and load the package themselves.
  rt::PackageLoader::setRoot(QUILL_ASSETS);
  // Maps each animal's number to the slots it may take. The number is the one targetOf() expects,
  // not the slot.
  const std::map<int, std::set<int>> slotsOf = {{1, {1, 6}}, {4, {1, 6}}, {3, {4}}, {2, {2, 3, 5}},
                                                {5, {2, 3, 5}}, {6, {2, 3, 5}}};
  std::set<std::vector<int>> arrangements;
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    // Seeding before each game makes every run draw the same arrangements, so the counts at the
    // end do not vary from run to run.
    rt::Random::instance().seed(seed);
    auto loaded = rt::PackageLoader::loadSync("swfs/pinjianying");
    ASSERT_TRUE(loaded.ok());
    auto game = SubGame::make<PinJianYing>(std::dynamic_pointer_cast<rt::MovieClip>(loaded.package->root()));
    std::set<int> used;
    std::vector<int> frames;
    for (int id = 1; id <= 6; ++id) {
      auto target = game->targetOf(id);
      EXPECT_EQ(slotsOf.at(id).count(target.slot), 1u) << "seed " << seed << " animal " << id;
      ASSERT_NE(target.silhouette, nullptr);
      EXPECT_EQ(target.silhouette->currentFrame(), SilhouetteGame::SHADOW);
      used.insert(target.slot);
      // Holds the slot of each animal in order of its number, so two games give equal lists only
      // if every animal stands in the same place.
      frames.push_back(target.slot);
    }
    EXPECT_EQ(used.size(), 6u);
    arrangements.insert(frames);
    game->destroy();
  }
  // Two animals share two slots in 2 ways and three share three slots in 3 * 2 * 1 = 6 ways, while
  // the remaining one is fixed: 2 * 6 = 12. A hundred seeds have to reach them all.
  EXPECT_EQ(arrangements.size(), 12u) << "2 x 6 arrangements";
}

TEST(SeaArrangement, EveryAnimalCanStandInEverySlot) {
  rt::PackageLoader::setRoot(QUILL_ASSETS);
  std::set<std::pair<int, int>> seen;
  for (uint32_t seed = 1; seed <= 150; ++seed) {
    rt::Random::instance().seed(seed);
    auto loaded = rt::PackageLoader::loadSync("swfs/pinjianying2");
    ASSERT_TRUE(loaded.ok());
    auto game = SubGame::make<PinJianYing2>(std::dynamic_pointer_cast<rt::MovieClip>(loaded.package->root()));
    for (int id = 1; id <= 6; ++id) {
      auto target = game->targetOf(id);
      // In this game the frame of a slot is the number of the animal it shows, so the target and
      // the artwork must agree.
      EXPECT_EQ(game->slot(target.slot)->currentFrame(), id);
      seen.insert({id, target.slot});
    }
    game->destroy();
  }
  // Six animals in six slots make 36 pairs, and each has to turn up at least once in the 150
  // games.
  EXPECT_EQ(seen.size(), 36u);
}

TEST_F(Forest, EachPressTakesTheDraggedWidthAndSpeaksTheWord) {
  startPastIntro();
  double trayScale = tray()->scaleX();
  // Pressing twice shows that the change of size does not add up: the second press must reach the
  // same width and the release must return to the same scale.
  for (int press = 0; press < 2; ++press) {
    size_t mark = sound->mark();
    rt::Point from = at(tray());
    h.press(from.x, from.y);
    // Animals are numbered from 1 and the arrays from 0, hence the - 1 here and for the word
    // below.
    EXPECT_NEAR(tray()->width(), PinJianYing::ws[game->current() - 1], 0.5);
    EXPECT_TRUE(playedSince(mark, SpokenWord::id(PinJianYing::WORDS[game->current() - 1])));
    EXPECT_FALSE(live(SilhouetteGame::FX_INTRO_JIANYING));
    // Letting go where the press began is a miss, so the animal returns to the tray and can be
    // pressed again in the next pass.
    h.release(from.x, from.y);
    h.wait(400);
    EXPECT_NEAR(tray()->scaleX(), trayScale, 1e-6) << "back to the tray pose";
  }
}

struct MissCase {
  const char* name;
  double dx;
  bool placed;
};

class ForestDrop : public Forest, public ::testing::WithParamInterface<MissCase> {};

// A drop less than 100 px from the target point places the animal; at 100 px it goes back to the tray.
TEST_P(ForestDrop, PlacedOnlyWithin100Px) {
  startPastIntro();
  int id = game->current();
  rt::Point home = at(tray());
  size_t mark = sound->mark();
  rt::Point target = targetPoint(id);
  // The grip is taken at the tray animal's position, so the animal lands where the finger does.
  dragTo({target.x + GetParam().dx, target.y});
  h.frames(1);
  EXPECT_EQ(!tray()->visible(), GetParam().placed);
  EXPECT_EQ(game->targetOf(id).silhouette->currentFrame(),
            GetParam().placed ? SilhouetteGame::FILLING : SilhouetteGame::SHADOW);
  EXPECT_EQ(playedSince(mark, SilhouetteGame::FX_JIANYING_RIGHT), GetParam().placed);
  if (!GetParam().placed) {
    // The way back takes time, so the position is compared only after 350 ms. The same animal must
    // still be the current one.
    h.wait(350);
    EXPECT_NEAR(at(tray()).x, home.x, 1e-6);
    EXPECT_NEAR(at(tray()).y, home.y, 1e-6);
    EXPECT_EQ(game->current(), id);
  }
}

INSTANTIATE_TEST_SUITE_P(Radius, ForestDrop,
                         ::testing::Values(MissCase{"OnTheTarget", 0, true}, MissCase{"At99", 99, true},
                                           MissCase{"At100", 100, false}, MissCase{"At150", -150, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Forest, ADropOnAnotherAnimalsSilhouetteIsAMissWithoutSound) {
  startPastIntro();
  int id = game->current();
  size_t mark = sound->mark();
  // Drops exactly on the target point of a different animal, which shows that being close to some
  // shadow is not enough.
  dragTo(targetPoint(otherId()));
  h.wait(400);
  EXPECT_TRUE(tray()->visible());
  EXPECT_EQ(game->current(), id);
  EXPECT_FALSE(playedSince(mark, SilhouetteGame::FX_JIANYING_RIGHT));
  EXPECT_EQ(game->targetOf(otherId()).silhouette->currentFrame(), SilhouetteGame::SHADOW);
}

TEST_F(Forest, ASecondFingerTakesTheDragOver) {
  startPastIntro();
  rt::Point from = at(tray());
  h.press(from.x, from.y, 1);
  h.move(from.x - 100, from.y - 100, 1);
  // The tray has moved with the first finger, so the second one has to press where the animal is
  // now.
  rt::Point now = at(tray());
  h.press(now.x, now.y, 2);
  h.move(now.x + 200, now.y, 2);
  // From here on the animal follows finger 2 alone, measured from where that finger took hold.
  EXPECT_NEAR(at(tray()).x, now.x + 200, 1e-6);
  h.move(from.x - 300, from.y - 300, 1);
  EXPECT_NEAR(at(tray()).x, now.x + 200, 1e-6) << "the first finger's moves are ignored";
  h.release(now.x + 200, now.y, 2);
  h.release(from.x - 300, from.y - 300, 1);
}

TEST_F(Forest, AFilledSilhouetteBringsTheNextAnimalAndTheSixthWinsAtOnce) {
  if (!todaysTasks({13, 2, 3})) GTEST_SKIP() << "today's tasks were drawn by an earlier test of this run";
  startPastIntro();
  double trayScale = tray()->scaleX();
  std::set<int> came;
  for (int n = 1; n <= 6; ++n) {
    int id = game->current();
    came.insert(id);
    // Fetched before the drag, because current() moves on to the next animal once this one is
    // placed.
    auto silhouette = game->targetOf(id).silhouette;
    dragTo(targetPoint(id));
    h.frames(1);
    EXPECT_EQ(silhouette->currentFrame(), SilhouetteGame::FILLING);
    h.wait(kPlaceMs);
    EXPECT_EQ(silhouette->currentFrame(), SilhouetteGame::FILLED) << "animal " << id;
    // After the sixth animal there is no next one to bring to the tray, and the win has already
    // been reported, so these checks stop at the fifth.
    if (n < 6) {
      EXPECT_TRUE(tray()->visible());
      EXPECT_NEAR(tray()->scaleX(), trayScale, 1e-6);
      EXPECT_EQ(events.completes, 0);
    }
  }
  // A set drops repeats, so a size of 6 proves that each of the six animals came exactly once.
  EXPECT_EQ(came.size(), 6u);
  EXPECT_EQ(events.completes, 1);
  EXPECT_TRUE(taskDone(DailyTaskController::TASK_MATCH_SHAPE_FOREST));
}

TEST_F(Sea, ThePlacedSilhouetteStaysFilledAndTheWinComesASecondAfterTheSixth) {
  if (!todaysTasks({2, 13, 3})) GTEST_SKIP() << "today's tasks were drawn by an earlier test of this run";
  startPastIntro();
  auto bubbles = child("a1");
  EXPECT_FALSE(bubbles->isPlaying());
  placeAll();
  // Unlike in the forest, the shadows stay on the FILLING frame and do not move on to FILLED.
  for (int id = 1; id <= 6; ++id) EXPECT_EQ(game->targetOf(id).silhouette->currentFrame(), SilhouetteGame::FILLING);
  EXPECT_TRUE(bubbles->isPlaying());
  EXPECT_TRUE(taskDone(DailyTaskController::TASK_MATCH_SHAPE_UNDERSEA));
  EXPECT_EQ(events.completes, 0) << "the win waits a second after the last sparkle";
  // No win had been reported when placeAll() returned; it has to arrive within the next 800 ms,
  // and only once.
  h.wait(800);
  EXPECT_EQ(events.completes, 1);
}

TEST_F(Sea, AMissSpringsBackToTheTray) {
  startPastIntro();
  rt::Point home = at(tray());
  dragTo({home.x + 300, home.y - 300});
  h.wait(350);
  EXPECT_NEAR(at(tray()).x, home.x, 1e-6);
  EXPECT_NEAR(at(tray()).y, home.y, 1e-6);
}

TEST_F(Sea, ClosingWithinTheSecondAfterTheLastPlacementWinsNothing) {
  startPastIntro();
  placeAll();
  // Guards the test itself: if the win had already come, closing the game could no longer show
  // that it was prevented.
  ASSERT_EQ(events.completes, 0);
  game->destroy();
  // Waits well past the delay before the win, so a timer that survived destroy() would have fired.
  h.wait(2000);
  EXPECT_EQ(events.completes, 0);
}

// Closes the game twice, first during the intro and then with a word being spoken and the finger
// down. In both cases time and touches go on after destroy() and must have no effect.
TEST_F(Forest, ClosingWhileAWordIsSpokenStopsItAndLeavesNothingPending) {
  game->onStart();
  h.wait(200);
  game->destroy();
  h.wait(kIntroMs);
  EXPECT_FALSE(game->introDone()) << "the intro's frame script does nothing after destroy";
  // Builds a new game on the same clip, which also shows that a closed game leaves the clip fit
  // for use.
  game = SubGame::make<PinJianYing>(clip);
  startPastIntro();
  rt::Point from = at(tray());
  h.press(from.x, from.y);
  std::string word = SpokenWord::id(PinJianYing::WORDS[game->current() - 1]);
  ASSERT_TRUE(live(word));
  game->destroy();
  EXPECT_FALSE(live(word));
  // Set after the close, so the word that was cut off is not counted and any sound found later was
  // started by the closed game.
  size_t mark = sound->mark();
  h.move(from.x + 100, from.y);
  h.release(from.x + 100, from.y);
  h.wait(3000);
  EXPECT_TRUE(played(mark).empty()) << played(mark).front();
}

}  // namespace
