/*
 * Plays the find-three game: fifteen treats in five categories of three lie scattered, and the
 * three of the current category all show one sample picture. Tapped copies fly to the slots in the
 * order of the taps, and the win comes once the third has landed. The category is taken from the
 * front of the list in "hide_and_seek_data" at each build, while the sample within it is drawn by
 * chance. Tests therefore ask the built game for its category and sample frame and work out from
 * the frames which treats to tap.
 */
#include "abc_food/subgames/hideandseek/HideAndSeek.h"

#include <gtest/gtest.h>

#include <set>

#include <cmath>
#include "subgames/SpokenWord.h"
#include "tests/src/subgames/GameFixture.h"

namespace {

using food::HideAndSeek;

class FindThree : public GameFixture<HideAndSeek> {
 protected:
  // Long enough for all fifteen treats to pop up.
  static constexpr double kPopUpMs = 2200;
  // Long enough for a copy to grow and fly to its slot.
  static constexpr double kFlightMs = 900;

  FindThree() : GameFixture("swfs/find") {}

  // Waits until every treat has its full size, so that a following tap does not cut a pop-up
  // short; two tests below do that on purpose.
  void startAndPopUp() {
    game->onStart();
    h.wait(kPopUpMs);
  }
  std::shared_ptr<rt::MovieClip> treat(int n) const { return clip->getChild<rt::MovieClip>("o" + std::to_string(n)); }
  std::shared_ptr<rt::MovieClip> slot(int n) const { return clip->getChild<rt::MovieClip>("s" + std::to_string(n)); }
  // The treats that show the sample, and the others, by number.
  std::vector<int> copies(bool ofSample = true) const {
    std::vector<int> out;
    for (int n = 1; n <= HideAndSeek::kTreats; ++n) {
      if ((treat(n)->currentFrame() == game->sampleFrame()) == ofSample) out.push_back(n);
    }
    return out;
  }
  void tapTreat(int n) {
    rt::Point p = stageOf(*treat(n));
    h.tap(p.x, p.y);
  }
  // The visible corners in the clip's own coordinates, the same ones treats and slots are placed
  // in. The margins can then be added directly, whatever the scale of the host.
  rt::Rect visible() const {
    auto& fit = ScreenSolution::getInstance();
    rt::Point tl = fit.getTopLeft(*clip), br = fit.getBottomRight(*clip);
    return {tl.x, tl.y, br.x - tl.x, br.y - tl.y};
  }
};

TEST_F(FindThree, ExactlyTheThreeTreatsOfTheCategoryShowTheSampleAndTheOthersTheirOwnFrames) {
  int category = game->category();
  ASSERT_GE(category, 1);
  ASSERT_LE(category, 5);
  EXPECT_EQ(HideAndSeek::categoryOf(game->sampleFrame()), category);
  // Treats are numbered category by category, three each: category 2 owns 4, 5 and 6.
  EXPECT_EQ(copies(), (std::vector<int>{3 * category - 2, 3 * category - 1, 3 * category}));
  for (int n : copies(false)) {
    // A treat outside the category keeps the frame of its own number, which is why categoryOf()
    // takes a treat number as well as a frame.
    EXPECT_EQ(treat(n)->currentFrame(), n);
    EXPECT_NE(HideAndSeek::categoryOf(n), category);
  }
  double boardY = visible().y + HideAndSeek::kBoardBelowTop;
  for (const char* name : {"sview", "numView", "s1", "s2", "s3"}) EXPECT_DOUBLE_EQ(clip->getChildByName(name)->y(), boardY) << name;
  EXPECT_EQ(clip->getChild<rt::MovieClip>("sview")->currentFrame(), game->sampleFrame());
  for (int n = 1; n <= HideAndSeek::kSlots; ++n) EXPECT_EQ(slot(n)->currentFrame(), game->sampleFrame());
  for (int n = 1; n <= HideAndSeek::kTreats; ++n) EXPECT_FALSE(treat(n)->visible());
}

// Every variant of every category is drawn as the sample now and then (the variant is drawn afresh per play).
TEST_F(FindThree, TheSampleIsEachVariantOfTheCategoryByChance) {
  std::set<int> seen;
  // Sixty plays go about twelve times through a bag of five categories, so each of the three
  // variants in a category gets many chances. Five times three makes the fifteen frames expected.
  for (int play = 0; play < 60; ++play) {
    build();
    seen.insert(game->sampleFrame());
  }
  EXPECT_EQ(seen.size(), 15u);
}

TEST_F(FindThree, EachPlayTakesTheNextTreatOfTheVariantBagAndAnOlderBagIsReset) {
  rt::Store::open("hide_and_seek_data")->data() = {{"version", "3"}, {"list", {4, 2, 5}}};
  for (int expected : {4, 2}) {
    build();
    EXPECT_EQ(game->category(), expected);
  }
  // The list {1} of an older version must not be used up first: the record is replaced as a whole,
  // version included.
  for (const char* old : {"1", "2"}) {
    rt::Store::open("hide_and_seek_data")->data() = {{"version", old}, {"list", {1}}};
    build();
    auto record = rt::Store::open("hide_and_seek_data")->data();
    EXPECT_EQ(record["version"], "3") << old;
    EXPECT_EQ(record["list"].size(), 4u) << "a fresh bag of five, one taken";
  }
}

TEST_F(FindThree, TreatsLieApartInsideTheScatterArea) {
  rt::Rect v = visible();
  std::vector<rt::Rect> boxes;
  for (int n = 1; n <= HideAndSeek::kTreats; ++n) {
    auto t = treat(n);
    EXPECT_GE(t->x(), v.x + HideAndSeek::kSideMargin);
    EXPECT_LE(t->x(), v.right() - HideAndSeek::kSideMargin);
    EXPECT_GE(t->y(), v.y + HideAndSeek::kAreaBelowTop);
    // The area begins kAreaBelowTop under the visible top and is kAreaShorter less high than the
    // visible rectangle. Its lower edge is therefore the visible bottom minus the one plus the
    // other.
    EXPECT_LE(t->y(), v.bottom() - HideAndSeek::kAreaShorter + HideAndSeek::kAreaBelowTop);
    rt::Rect box = t->getBounds(clip.get());
    // Each box is compared with all earlier ones, which covers every pair once.
    for (const auto& other : boxes) EXPECT_TRUE(box.intersect(other).empty()) << "o" << n;
    boxes.push_back(box);
  }
}

TEST_F(FindThree, OnAScreenTooSmallForFifteenTreatsBuildingStillFinishes) {
  // With too little room the treats cannot all lie apart, so the test asks just that the search
  // for places ends and leaves usable coordinates.
  host->setScale(6);  // the visible rectangle is a sixth of the design frame in the clip's coordinates
  build();
  for (int n = 1; n <= HideAndSeek::kTreats; ++n) EXPECT_TRUE(std::isfinite(treat(n)->x()));
  host->setScale(1);
}

TEST_F(FindThree, StartAsksForTheTreatAndPopsTheTreatsUpOneAfterAnother) {
  size_t mark = sound->mark();
  std::vector<rt::Point> homes;
  // Homes must be noted before onStart(), which moves the treats 100 down to let them rise while
  // they grow.
  for (int n = 1; n <= HideAndSeek::kTreats; ++n) homes.push_back({treat(n)->x(), treat(n)->y()});
  game->onStart();
  EXPECT_TRUE(playedSince(mark, HideAndSeek::findId(game->category())));
  EXPECT_TRUE(treat(1)->visible());
  EXPECT_DOUBLE_EQ(treat(1)->scaleX(), 0);
  EXPECT_DOUBLE_EQ(treat(1)->y(), homes[0].y + 100);
  // Pop-ups begin about 100 ms apart, so after 350 ms the first is growing while the fifteenth is
  // not yet due.
  h.wait(350);
  EXPECT_GT(treat(1)->scaleX(), 0) << "the first is on its way";
  EXPECT_DOUBLE_EQ(treat(15)->scaleX(), 0) << "the last waits its turn";
  h.wait(kPopUpMs);
  for (int n = 1; n <= HideAndSeek::kTreats; ++n) {
    EXPECT_DOUBLE_EQ(treat(n)->scaleX(), 1);
    EXPECT_DOUBLE_EQ(treat(n)->y(), homes[n - 1].y);
    EXPECT_DOUBLE_EQ(treat(n)->x(), homes[n - 1].x);
  }
}

TEST_F(FindThree, AnotherTreatSpeaksItsWordShakesRoundItsHomeAndStaysTappable) {
  startAndPopUp();
  int other = copies(false).front();
  auto t = treat(other);
  double home = t->x();
  // The second round shows that a wrong treat can be tapped again and that the shakes do not add
  // up to a drift from home.
  for (int round = 0; round < 2; ++round) {
    size_t mark = sound->mark();
    tapTreat(other);
    EXPECT_TRUE(playedSince(mark, SpokenWord::id(HideAndSeek::words[HideAndSeek::categoryOf(other) - 1])));
    double low = home, high = home;
    // Fifty frames are about 830 ms, the whole shake. The extremes are gathered frame by frame
    // because the treat is back home at the end.
    for (int f = 0; f < 50; ++f) {
      h.frames(1);
      low = std::min(low, t->x()), high = std::max(high, t->x());
    }
    EXPECT_NEAR(low, home - 100, 1);
    EXPECT_NEAR(high, home + 80, 1);
    EXPECT_DOUBLE_EQ(t->x(), home);
  }
  EXPECT_EQ(game->found(), 0);
}

TEST_F(FindThree, TheThreeCopiesFlyToTheSlotsInTurnAndTheThirdWinsOnce) {
  startAndPopUp();
  auto found = copies();
  for (int i = 0; i < 3; ++i) {
    size_t mark = sound->mark();
    tapTreat(found[i]);
    EXPECT_TRUE(playedSince(mark, SpokenWord::id(HideAndSeek::words[game->category() - 1])));
    // The tap itself counts the copy as found. The slot is hidden later, when the copy has landed
    // on it.
    EXPECT_EQ(game->found(), i + 1);
    EXPECT_TRUE(slot(i + 1)->visible()) << "until the copy arrives";
    h.wait(kFlightMs);
    EXPECT_FALSE(slot(i + 1)->visible());
    EXPECT_DOUBLE_EQ(treat(found[i])->x(), slot(i + 1)->x());
    EXPECT_DOUBLE_EQ(treat(found[i])->y(), slot(i + 1)->y());
    EXPECT_DOUBLE_EQ(treat(found[i])->scaleX(), 1.2);
    EXPECT_EQ(events.completes, i == 2 ? 1 : 0);
    // A copy in its slot answers no more taps.
    size_t later = sound->mark();
    tapTreat(found[i]);
    EXPECT_TRUE(played(later).empty());
  }
  size_t mark = sound->mark();
  tapTreat(copies(false).front());
  EXPECT_TRUE(played(mark).empty()) << "after the win no treat answers";
  h.wait(1000);
  EXPECT_EQ(events.completes, 1);
}

TEST_F(FindThree, ACopyTappedWhileItPopsUpFliesFromWhereItIs) {
  game->onStart();
  int last = copies().back();
  // Treat n is growing at about 100 * n + 150 ms: treat 15 at 1650 ms, treat 3 at 450 ms. The
  // asserts below make sure the tap really meets a half-grown treat.
  h.wait(100 * last + 150);  // its pop-up under way
  ASSERT_GT(treat(last)->scaleX(), 0);
  ASSERT_LT(treat(last)->scaleX(), 1);
  tapTreat(last);
  h.wait(kFlightMs);
  EXPECT_DOUBLE_EQ(treat(last)->x(), slot(1)->x());
  EXPECT_DOUBLE_EQ(treat(last)->y(), slot(1)->y());
  EXPECT_DOUBLE_EQ(treat(last)->scaleX(), 1.2) << "the pop-up no longer moves it";
}

TEST_F(FindThree, AnotherTreatTappedWhileItPopsUpIsWholeAtOnceAtItsHome) {
  int other = copies(false).back();
  rt::Point home{treat(other)->x(), treat(other)->y()};
  game->onStart();
  h.wait(100 * other + 150);
  ASSERT_LT(treat(other)->scaleX(), 1);
  tapTreat(other);
  // No frame runs between the tap and these checks, so the treat must be completed by the tap
  // itself and not by the rest of its pop-up.
  EXPECT_DOUBLE_EQ(treat(other)->scaleX(), 1);
  EXPECT_DOUBLE_EQ(treat(other)->alpha(), 1);
  EXPECT_DOUBLE_EQ(treat(other)->y(), home.y);
  // Long enough for the shake to end and for a pop-up that was still running to show itself.
  h.wait(1000);
  EXPECT_DOUBLE_EQ(treat(other)->x(), home.x);
  EXPECT_DOUBLE_EQ(treat(other)->scaleX(), 1) << "the pop-up does not come back";
}

TEST_F(FindThree, ClosedWhileACopyFliesNothingFollowsAndEveryWordAndRequestStops) {
  startAndPopUp();
  auto found = copies();
  tapTreat(found[0]);
  tapTreat(found[1]);
  h.wait(kFlightMs);
  // All three are found at this point, but the third is still in the air. Closing now must keep
  // the win from coming when its flight would have ended.
  tapTreat(found[2]);
  game->destroy();
  for (int c = 1; c <= 5; ++c) {
    EXPECT_EQ(SoundCtrller::getInstance().liveFx(HideAndSeek::findId(c)), nullptr);
    EXPECT_EQ(SoundCtrller::getInstance().liveFx(SpokenWord::id(HideAndSeek::words[c - 1])), nullptr);
  }
  h.wait(kFlightMs);
  EXPECT_EQ(events.completes, 0);
  // The slot would be hidden on arrival, so its being visible shows that the flight never
  // finished.
  EXPECT_TRUE(slot(3)->visible());
  size_t mark = sound->mark();
  tapTreat(copies(false).front());
  EXPECT_TRUE(played(mark).empty());
  game.reset();
}

TEST(FindThreeSounds, TheRequestOfEachCategoryIsNamedByItsWordInCapitals) {
  EXPECT_EQ(HideAndSeek::findId(1), "FX_FIND_BREAD");
  EXPECT_EQ(HideAndSeek::findId(5), "FX_FIND_DONUT");
  // Zero is no category, and the answer is an empty id.
  EXPECT_EQ(HideAndSeek::findId(0), "");
}

}  // namespace
