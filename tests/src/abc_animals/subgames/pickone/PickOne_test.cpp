/*
 * Plays the game of picking the named animal out of two, from the pieces waiting off screen to the
 * single win after three right answers. The clips are read on two levels: the outer frame of a
 * slot or card tells which animal it shows, the frame of its inner clip tells its state. Animals
 * and their places are drawn at random, so the tests read the asked animal from the game and look
 * up its slot instead of assuming either. Taps count only after both animals have come in and the
 * question has been asked, which is why most steps begin with a long wait.
 */
#include "abc_animals/subgames/pickone/PickOne.h"

#include <gtest/gtest.h>

#include "subgames/FirstClip.h"
#include "subgames/SpokenWord.h"
#include "tests/src/abc_animals/subgames/AnimalGameFixture.h"

namespace {

class Pick : public AnimalGameFixture<PickOne> {
 protected:
  // Both animals in and named, and the question asked.
  static constexpr double kAskedMs = 6000;
  // The right animation, the panel, the reveal and the slide out.
  static constexpr double kRevealMs = 3500;

  const char* package() const override { return "swfs/pickone"; }

  std::shared_ptr<rt::MovieClip> slot(int i) const { return child("a" + std::to_string(i)); }
  std::shared_ptr<rt::MovieClip> panel() const { return child("answerView"); }
  // Returns the inner clip of card n, whose frame is 1 while the animal is hidden and 2 once it is
  // revealed. The animal itself is the frame of the clip around it.
  std::shared_ptr<rt::MovieClip> card(int n) const {
    return firstClip(panel()->getChild<rt::MovieClip>("s" + std::to_string(n)));
  }
  int state(int i) const { return firstClip(slot(i))->currentFrame(); }
  // Only slot 1 is compared; if it does not match, slot 2 is assumed. The answer therefore holds
  // only while the pair for the current question is on show.
  int askedSlot() const { return slot(1)->currentFrame() == game->asked() ? 1 : 2; }
  void tapSlot(int i) { tapAt(at(slot(i))); }
  // A failed assertion here leaves only this helper, so the calling test still goes on with its
  // own steps.
  void startAndAsk() {
    game->onStart();
    h.wait(kAskedMs);
    ASSERT_TRUE(game->canClick());
  }
};

struct StageCase {
  const char* name;
  rt::Point stage;
  double visibleTop, visibleLeft, visibleRight;
};

class PickParking : public Pick, public ::testing::WithParamInterface<StageCase> {
 protected:
  // The stage size comes from the test parameter, so the fixture builds the game for each stage
  // shape in turn.
  rt::Point stageSize() const override { return GetParam().stage; }
};

// The panel waits 300 px above the visible top and stops at (top + 472) / 2; the animals wait 500 px beside it.
TEST_P(PickParking, PiecesWaitOutsideTheVisibleRectangle) {
  const StageCase& c = GetParam();
  EXPECT_NEAR(game->hideY(), c.visibleTop - 300, 1e-6);
  EXPECT_NEAR(game->showY(), (c.visibleTop + 472) / 2, 1e-6);
  EXPECT_NEAR(panel()->y(), game->hideY(), 1e-6);
  EXPECT_NEAR(slot(1)->x(), c.visibleLeft - 500, 1e-6);
  EXPECT_NEAR(slot(2)->x(), c.visibleRight + 500, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Stages, PickParking,
                         ::testing::Values(StageCase{"Wide16by9", {1920, 1080}, 180, 215, 2135},
                                           StageCase{"Tall4by3", {1440, 1080}, 0, 215, 2135},
                                           StageCase{"Wider", {2400, 1080}, 180, -25, 2375}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pick, ThePanelHidesTheThreeAskedAnimalsInAskingOrder) {
  ASSERT_EQ(game->order().size(), 8u);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(panel()->getChild<rt::MovieClip>("s" + std::to_string(n))->currentFrame(), game->order()[n - 1]);
    EXPECT_EQ(card(n)->currentFrame(), 1);
  }
}

TEST_F(Pick, TheTwoSlideInOneAfterTheOtherNameThemselvesAndOnlyThenTapsCount) {
  size_t mark = sound->mark();
  game->onStart();
  auto home = game->homeXs();
  // At 520 ms the first animal has arrived and its word has begun, while the second has not left
  // its parking place.
  h.wait(520);
  EXPECT_NEAR(slot(1)->x(), home[0], 1e-6);
  EXPECT_NEAR(slot(2)->x(), game->parkXs()[1], 1e-6) << "the second waits for the first word";
  EXPECT_TRUE(playedSince(mark, SpokenWord::id(PickOne::WORDS[slot(1)->currentFrame() - 1])));
  // Which of the two stands on the left is not fixed, so both lists are sorted before comparing.
  // The first pair is order()[0], the animal asked for, and order()[3], its companion.
  std::vector<int> shown = {slot(1)->currentFrame(), slot(2)->currentFrame()};
  std::sort(shown.begin(), shown.end());
  std::vector<int> expected = {game->order()[0], game->order()[3]};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(shown, expected);
  // Animals on frames 1 to 4 are mirrored when they stand in slot 1; those on frames 5 and above
  // keep their direction.
  EXPECT_EQ(slot(1)->scaleX(), slot(1)->currentFrame() <= 4 ? -1 : 1);
  tapSlot(1);
  h.frames(1);
  EXPECT_EQ(state(1), PickOne::IDLE) << "taps while they come are ignored";
  h.wait(kAskedMs - 520);
  EXPECT_NEAR(slot(2)->x(), home[1], 1e-6);
  EXPECT_TRUE(playedSince(mark, PickOne::questionId(game->asked())));
  EXPECT_TRUE(game->canClick());
}

TEST_F(Pick, AWrongTapCostsNothingAndTheQuestionIsNotAskedAgain) {
  startAndAsk();
  // The slots are 1 and 2, so 3 minus one gives the other: 3 - 1 = 2 and 3 - 2 = 1.
  int wrong = 3 - askedSlot();
  size_t mark = sound->mark();
  tapSlot(wrong);
  h.frames(1);
  EXPECT_EQ(state(wrong), PickOne::WRONG);
  EXPECT_FALSE(game->canClick());
  tapSlot(askedSlot());
  h.frames(1);
  EXPECT_EQ(state(askedSlot()), PickOne::IDLE) << "taps during the reaction are ignored";
  // After a second the reaction is over and taps count again. The mark was set before the wrong
  // tap, so a repeated question would be found.
  h.wait(1000);
  EXPECT_EQ(state(wrong), PickOne::IDLE);
  EXPECT_TRUE(game->canClick());
  EXPECT_FALSE(playedSince(mark, PickOne::questionId(game->asked())));
  EXPECT_FALSE(playedSince(mark, PickOne::rightId(game->asked())));
  EXPECT_EQ(game->rightAnswers(), 0);
}

// Three questions answered right, a wrong tap first each time: the cards show the asked animals in order.
TEST_F(Pick, ThreeRightAnswersRevealTheAskedAnimalsInOrderAndWinOnce) {
  game->onStart();
  for (int q = 0; q < 3; ++q) {
    h.wait(kAskedMs);
    ASSERT_TRUE(game->canClick()) << "question " << q;
    EXPECT_EQ(game->asked(), game->order()[q]);
    EXPECT_EQ(slot(1)->scaleX(), slot(1)->currentFrame() <= 4 ? -1 : 1) << "question " << q;
    tapSlot(3 - askedSlot());
    h.wait(1000);
    // Set after the wrong tap, so the sounds checked below can come only from the right answer.
    size_t mark = sound->mark();
    tapSlot(askedSlot());
    h.frames(1);
    EXPECT_EQ(state(askedSlot()), PickOne::RIGHT);
    EXPECT_TRUE(playedSince(mark, PickOne::rightId(game->asked())));
    h.wait(1300);
    EXPECT_NEAR(panel()->y(), game->showY(), 1e-6);
    EXPECT_EQ(game->rightAnswers(), q + 1);
    EXPECT_TRUE(playedSince(mark, PickOne::FX_PICKONE_RIGHT));
    // Cards open from the left as answers add up: after the second question, where q is 1, cards 1
    // and 2 are on frame 2 and card 3 is still on frame 1.
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(card(n)->currentFrame(), n <= q + 1 ? 2 : 1);
    // Even after the third answer the win must wait until the panel has been shown; it is counted
    // once the rest of the reveal has run.
    EXPECT_EQ(events.completes, 0);
    h.wait(kRevealMs - 1300);
  }
  EXPECT_EQ(events.completes, 1);
}

// ms is how long the game runs before it is closed. With tap set, the right animal is tapped at
// that moment and the close follows 400 ms later.
struct CloseCase {
  const char* name;
  double ms;
  bool tap;
};

class PickClose : public Pick, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(PickClose, ClosingLeavesNothingPending) {
  game->onStart();
  h.wait(GetParam().ms);
  if (GetParam().tap) {
    tapSlot(askedSlot());
    h.wait(400);
  }
  game->destroy();
  for (const auto& w : PickOne::WORDS) EXPECT_FALSE(live(SpokenWord::id(w))) << w;
  for (int n = 1; n <= 8; ++n) EXPECT_FALSE(live(PickOne::questionId(n)));
  size_t mark = sound->mark();
  // Positions are noted after destroy(), so any later change would come from a movement that was
  // not stopped.
  double x1 = slot(1)->x(), y = panel()->y();
  tapSlot(1);
  tapSlot(2);
  // Ten seconds is longer than the asking and reveal times together, 6000 + 3500 ms, so any step
  // still pending would have run by then.
  h.wait(10000);
  EXPECT_TRUE(played(mark).empty()) << played(mark).front();
  EXPECT_DOUBLE_EQ(slot(1)->x(), x1);
  EXPECT_DOUBLE_EQ(panel()->y(), y);
  EXPECT_EQ(events.completes, 0);
}

INSTANTIATE_TEST_SUITE_P(Moments, PickClose,
                         ::testing::Values(CloseCase{"WhileNaming", 300, false},
                                           CloseCase{"WhileAsking", 4000, false},
                                           CloseCase{"DuringTheRightAnswer", 6000, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
