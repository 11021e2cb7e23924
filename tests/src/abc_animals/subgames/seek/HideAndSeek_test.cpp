/*
 * Plays the hide-and-seek game on its package with simulated time and touches, and checks what is
 * shown, heard and counted. Four walkers come in and hide at four of the eight places; a tap on a
 * hiding place sends a figure to the centre and lights that animal's card, and two finished hunts
 * complete the game. The game moves on by timed steps, so the tests reach a state by waiting a sum
 * of durations from onStart or from a tap. Changing one wait therefore shifts the later checks of
 * the same test.
 */
#include "abc_animals/subgames/seek/HideAndSeek.h"

#include <gtest/gtest.h>

#include <set>

#include "subgames/FirstClip.h"
#include "subgames/SpokenWord.h"
#include "tests/src/abc_animals/subgames/AnimalGameFixture.h"

namespace {

using abc_animals::HideAndSeek;

class Seek : public AnimalGameFixture<HideAndSeek> {
 protected:
  // The walk-in, the 6 s wait, the four hidings and their smoke.
  static constexpr double kHiddenMs = 6000 + 1100 + 700;
  // A find: the figure's flight, its jump and its smoke.
  static constexpr double kFindMs = 500 + 700 + 700;
  // A figure flies from above its place to the centre; while it flies it may cover another place.
  static constexpr double kFlightMs = 600;

  const char* package() const override { return "swfs/seek"; }

  std::shared_ptr<rt::MovieClip> walker(int i) const { return child("d" + std::to_string(i)); }
  std::shared_ptr<rt::MovieClip> figure(int i) const { return child("ani" + std::to_string(i)); }
  std::shared_ptr<rt::MovieClip> place(int p) const { return child("p" + std::to_string(p)); }
  std::shared_ptr<rt::MovieClip> smoke(int i) const { return child("smoke" + std::to_string(i)); }
  // The outer clip, s1 to s4, tells the animal by its frame. The inner clip returned here tells
  // the state of the card: frame 1 before the find, frame 2 after it.
  std::shared_ptr<rt::MovieClip> card(int n) const {
    return firstClip(child("answerView")->getChild<rt::MovieClip>("s" + std::to_string(n)));
  }
  // Searches by the frame of the outer clip, which equals the animal's number. The result 0 means
  // that no card shows the animal, as cards count from 1.
  int cardOf(int animal) const {
    for (int n = 1; n <= 4; ++n) {
      if (child("answerView")->getChild<rt::MovieClip>("s" + std::to_string(n))->currentFrame() == animal) return n;
    }
    return 0;
  }
  // A set drops duplicates, so a size of 4 also proves that no two animals share a place. placeOf
  // counts animals from 0, while the clip names count from 1.
  std::set<int> hidingPlaces() const {
    std::set<int> places;
    for (int i = 0; i < 4; ++i) places.insert(game->placeOf(i));
    return places;
  }
  void tapPlace(int p) { tapAt(at(place(p))); }
  void startAndHide() {
    game->onStart();
    h.wait(kHiddenMs);
  }
};

struct StageCase {
  const char* name;
  rt::Point stage;
  // The expected edges of the visible area, written as literals so that the layout is checked
  // against fixed numbers: in the wide case the card bar belongs at 180 + 140 = 320 and the
  // walkers at 215 - 500 = -285.
  double visibleTop, visibleLeft;
};

class SeekSetUp : public Seek, public ::testing::WithParamInterface<StageCase> {
 protected:
  rt::Point stageSize() const override { return GetParam().stage; }
};

TEST_P(SeekSetUp, AHuntStartsWithFourAnimalsParkedLeftAndEveryPlaceEmpty) {
  EXPECT_NEAR(child("answerView")->y(), GetParam().visibleTop + 140, 1e-6);
  // Four different values must remain in the set, so an animal drawn twice for one hunt fails
  // here.
  std::set<int> animals(game->animals().begin(), game->animals().end());
  EXPECT_EQ(animals.size(), 4u);
  for (int i = 1; i <= 4; ++i) {
    int animal = game->animals()[i - 1];
    EXPECT_EQ(walker(i)->currentFrame(), animal);
    EXPECT_NEAR(walker(i)->x(), GetParam().visibleLeft - 500, 1e-6);
    EXPECT_TRUE(walker(i)->visible());
    EXPECT_EQ(smoke(i)->currentFrame(), HideAndSeek::kSmokeRest);
    EXPECT_EQ(cardOf(animal), i);
    EXPECT_EQ(card(i)->currentFrame(), 1);
    EXPECT_FALSE(figure(i)->visible());
  }
  for (int p = 1; p <= 8; ++p) {
    EXPECT_EQ(place(p)->currentFrame(), HideAndSeek::kEmptyPlace);
    EXPECT_FALSE(game->tappable(p));
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, SeekSetUp,
                         ::testing::Values(StageCase{"Wide16by9", {1920, 1080}, 180, 215},
                                           StageCase{"Tall4by3", {1440, 1080}, 0, 215}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Seek, WalkersComeInOneASecondToTheMirroredPlacesAndSayTheirNames) {
  size_t mark = sound->mark();
  game->onStart();
  auto positions = game->positions();
  for (int i = 1; i <= 4; ++i) {
    // Walker i has arrived by 520 + 1000 * i ms, so the checks fall at 1520, 2520, 3520 and 4520
    // ms, each 20 ms after an arrival.
    h.wait(i == 1 ? 1520 : 1000);
    // Only x is mirrored: walker 1 takes its x from positions[3] and its y from positions[0],
    // walker 4 the reverse.
    EXPECT_NEAR(walker(i)->x(), positions[4 - i].x, 1e-6) << "walker " << i;
    EXPECT_NEAR(walker(i)->y(), positions[i - 1].y, 1e-6);
    EXPECT_TRUE(playedSince(mark, SpokenWord::id(HideAndSeek::WORDS[game->animals()[i - 1] - 1])));
    if (i < 4) EXPECT_LT(walker(i + 1)->x(), 0) << "the next is still waiting";
  }
  EXPECT_FALSE(playedSince(mark, HideAndSeek::FX_INTRO_HIDE_AND_SEEK));
  // The loop ended at 4520 ms, so this wait leads to 6020 ms, just past the start of the hiding.
  h.wait(6000 - 4520 + 20);
  EXPECT_TRUE(playedSince(mark, HideAndSeek::FX_INTRO_HIDE_AND_SEEK)) << "the hiding begins at 6 s";
}

TEST_F(Seek, APlaceTakesTapsOnlyOnceItsAnimalsSmokeHasEnded) {
  game->onStart();
  h.wait(6000 + 520);  // the first walker has just hidden
  EXPECT_FALSE(walker(1)->visible());
  int first = game->placeOf(0);
  // The place already carries the animal's frame while it is still invisible, so the frame alone
  // does not tell that it can be tapped.
  EXPECT_EQ(place(first)->currentFrame(), game->animals()[0]);
  EXPECT_FALSE(place(first)->visible());
  EXPECT_FALSE(game->tappable(first));
  EXPECT_TRUE(walker(2)->visible());
  // Brings the total since onStart to kHiddenMs, when the smoke of the fourth animal is over too.
  h.wait(kHiddenMs - 6520);
  EXPECT_EQ(hidingPlaces().size(), 4u);
  for (int p = 1; p <= 8; ++p) {
    EXPECT_EQ(game->tappable(p), hidingPlaces().count(p) == 1) << "place " << p;
    EXPECT_TRUE(place(p)->visible());
  }
}

TEST_F(Seek, AnEmptyPlaceDoesNothingAndAHidingPlaceReactsOnce) {
  startAndHide();
  // Four animals occupy at most four of the eight places, so this search stops at place 5 at the
  // latest.
  int empty = 1;
  while (hidingPlaces().count(empty)) ++empty;
  tapPlace(empty);
  h.frames(1);
  EXPECT_FALSE(figure(1)->visible());
  // The third animal is found first, which shows that figures are handed out in order of finds and
  // not by animal.
  int p = game->placeOf(2);
  int animal = game->animals()[2];
  size_t mark = sound->mark();
  tapPlace(p);
  h.frames(1);
  EXPECT_TRUE(figure(1)->visible()) << "the first figure serves the first find";
  EXPECT_EQ(figure(1)->currentFrame(), animal);
  EXPECT_EQ(place(p)->currentFrame(), HideAndSeek::kEmptyPlace);
  EXPECT_FALSE(game->tappable(p));
  // One frame of the flight has already passed, hence the tolerance of 20 px.
  EXPECT_NEAR(figure(1)->y(), place(p)->y() - 350, 20) << "it starts 350 px above the place";
  tapPlace(p);
  h.frames(1);
  EXPECT_FALSE(figure(2)->visible()) << "a place reacts once";
  h.wait(520);
  EXPECT_NEAR(figure(1)->x(), HideAndSeek::kFigureStop.x, 1e-6);
  EXPECT_NEAR(figure(1)->y(), HideAndSeek::kFigureStop.y, 1e-6);
  EXPECT_TRUE(playedSince(mark, SpokenWord::id(HideAndSeek::WORDS[animal - 1])));
  // Completes the 1900 ms of a find, counted from just after the tap; the count, the sound and the
  // card are checked once the smoke is over.
  h.wait(kFindMs - 520);
  EXPECT_EQ(game->found(), 1);
  EXPECT_FALSE(figure(1)->visible());
  EXPECT_TRUE(playedSince(mark, HideAndSeek::FX_HAS_RIGHT));
  EXPECT_EQ(card(cardOf(animal))->currentFrame(), 2) << "the card of the animal found lights up";
  for (int n = 1; n <= 4; ++n) {
    if (n != cardOf(animal)) EXPECT_EQ(card(n)->currentFrame(), 1);
  }
}

// A child finds the four in reverse order in each hunt; the next hunt (and the win) waits for the last smoke
// and comes 2 s later.
TEST_F(Seek, TwoHuntsInAnyOrderWinOnceAndReportTheDailyTask) {
  // The tasks can be set only before they are drawn, so the test is skipped when that has already
  // happened, since its last check would prove nothing.
  if (!todaysTasks({12, 2, 3})) GTEST_SKIP() << "today's tasks were drawn by an earlier test of this run";
  game->onStart();
  for (int hunt = 1; hunt <= 2; ++hunt) {
    h.wait(kHiddenMs);
    EXPECT_EQ(game->hunt(), hunt);
    for (int i = 3; i >= 0; --i) {
      tapPlace(game->placeOf(i));
      // No wait follows the last tap, so that the find below is timed from that tap.
      if (i > 0) h.wait(kFlightMs);
    }
    h.wait(kFindMs);
    EXPECT_EQ(game->found(), 4);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(card(n)->currentFrame(), 2) << "hunt " << hunt << " card " << n;
    // The pause starts when the last find ends: after 1600 ms the old hunt still stands, and the
    // 400 ms below complete the 2 s.
    h.wait(1600);
    EXPECT_EQ(game->hunt(), hunt) << "still in the 2 s pause";
    EXPECT_EQ(events.completes, 0);
    h.wait(400);
    if (hunt == 1) {
      EXPECT_EQ(game->hunt(), 2);
      EXPECT_EQ(game->found(), 0);
      EXPECT_LT(walker(1)->x(), 0) << "the walkers are parked again";
      EXPECT_TRUE(walker(1)->visible());
      for (int n = 1; n <= 4; ++n) EXPECT_EQ(card(n)->currentFrame(), 1);
    }
  }
  EXPECT_EQ(events.completes, 1);
  EXPECT_TRUE(taskDone(DailyTaskController::TASK_HIDE_AND_SEEK));
}

struct CloseCase {
  const char* name;
  double ms;  // after onStart; 0 plays the first hunt and closes in the pause after it
};

class SeekClose : public Seek, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(SeekClose, ClosingLeavesNothingPending) {
  game->onStart();
  if (GetParam().ms > 0) {
    h.wait(GetParam().ms);
  } else {
    h.wait(kHiddenMs);
    // Each tap waits for the flight to end, since a flying figure could cover the next place and
    // take its tap.
    for (int i = 0; i < 4; ++i) tapPlace(game->placeOf(i)), h.wait(kFlightMs);
    // The last tap is now 600 + 1900 = 2500 ms old. Its find took 1900 ms, so the game is closed
    // about 600 ms into the 2 s pause.
    h.wait(kFindMs);
    ASSERT_EQ(game->found(), 4);
  }
  game->destroy();
  for (const auto& w : HideAndSeek::WORDS) EXPECT_FALSE(live(SpokenWord::id(w))) << w;
  EXPECT_FALSE(live(HideAndSeek::FX_INTRO_HIDE_AND_SEEK));
  // The mark is set after destroy, so a sound found behind it can only come from a step or a tap
  // that outlived the closing.
  size_t mark = sound->mark();
  // Some walkers may have hidden by the moment of closing, so their state is recorded and compared
  // instead of being expected as shown.
  std::vector<bool> walkersShown;
  for (int i = 1; i <= 4; ++i) walkersShown.push_back(walker(i)->visible());
  for (int p = 1; p <= 8; ++p) tapPlace(p);
  // Longer than a whole walk-in with its hiding (7800 ms) and the 2 s pause together, so a timer
  // left running would show itself.
  h.wait(15000);
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(played(mark).empty()) << played(mark).front();
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(walker(i)->visible(), walkersShown[i - 1]);
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(figure(i)->visible());
  EXPECT_EQ(game->hunt(), 1);
  EXPECT_EQ(events.completes, 0);
}

INSTANTIATE_TEST_SUITE_P(Moments, SeekClose,
                         ::testing::Values(CloseCase{"DuringTheWalkIn", 2200}, CloseCase{"DuringTheHiding", 6600},
                                           CloseCase{"InThePauseBetweenHunts", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
