/*
 * Plays the card-pairing game on its built package, frame by frame on the harness clock. onStart
 * leads through the phases FACES, TURNING_DOWN, TURNING_BACK, WANDERING and RETURNING to PLAY,
 * where taps turn cards up and pairs are settled, then WON and DONE. Tests reach a phase with
 * runUntil, act by tapping, and read the result from the game's own state, the clips and the
 * sounds played since a mark. The deal is not fixed in the tests, so cards are found by animal
 * through pairOf rather than by number.
 */
#include "abc_animals/subgames/fanpai/FanPai.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "subgames/FirstClip.h"
#include "subgames/SpokenWord.h"
#include "tests/src/abc_animals/subgames/AnimalGameFixture.h"

namespace {

// Length of one harness frame; runUntil adds it up per frame to tell how long a phase took.
constexpr double kFrameMs = 1000.0 / 60;

class Cards : public AnimalGameFixture<FanPai> {
 protected:
  const char* package() const override { return "swfs/fanpai"; }

  // Cards count from 0 here, but their clips are named from o1.
  std::shared_ptr<rt::MovieClip> card(int i) const { return child("o" + std::to_string(i + 1)); }
  std::shared_ptr<rt::MovieClip> face(int i) const { return card(i)->getChild<rt::MovieClip>("animal"); }
  // Counts from 1 like the clip names, so slot(n) belongs to animals()[n - 1].
  std::shared_ptr<rt::MovieClip> slot(int n) const {
    return child("topBar")->getChild<rt::MovieClip>("s" + std::to_string(n));
  }
  // The position inside the parent, for comparing with other clips there; taps need the stage
  // point that at() gives.
  rt::Point place(int i) const { return {card(i)->x(), card(i)->y()}; }
  // A tap itself takes about two frames, which the timing checks below add to what they measure.
  void tapCard(int i, int id = 1) { tapAt(at(card(i)), id); }

  // Frames until the game is in `phase` (at most `limitMs`); the milliseconds that took.
  double runUntil(int phase, double limitMs = 20000) {
    double ms = 0;
    while (game->phase() != phase && ms < limitMs) {
      h.frames(1);
      ms += kFrameMs;
    }
    // When the limit ends the loop, this records the failure and the test goes on, so a game that
    // is stuck cannot hang the run.
    EXPECT_EQ(game->phase(), phase);
    return ms;
  }
  // The phases before play last about six seconds plus the way back, well inside runUntil's
  // default limit. Sounds of the opening have been played by then, so tests take their mark after
  // this call.
  void startAndPlay() {
    game->onStart();
    runUntil(FanPai::PLAY);
  }
  // The two cards (0..7) of the n-th animal of the top bar (0..3).
  std::array<int, 2> pairOf(int n) const {
    // A -1 is left where an animal lies fewer than two times. The lower card index comes first,
    // which makes "first card" and "second card" of a pair definite.
    std::array<int, 2> pair{-1, -1};
    int k = 0;
    for (int i = 0; i < FanPai::kCards; ++i) {
      if (game->animalOf(i) == game->animals()[n]) pair[k++] = i;
    }
    return pair;
  }
  // Counts plays of one sound since the mark, so that a sound played twice can be told from one
  // played once.
  int count(size_t mark, const std::string& id) const {
    auto names = played(mark);
    return static_cast<int>(std::count(names.begin(), names.end(), id));
  }
};

struct StageCase {
  const char* name;
  rt::Point stage;
  double visibleTop;
};

class CardsOnStage : public Cards, public ::testing::WithParamInterface<StageCase> {
 protected:
  rt::Point stageSize() const override { return GetParam().stage; }
};

// The bar stands halfway between the visible top and y 448; it shows the four animals of the play, none found.
TEST_P(CardsOnStage, TheBarShowsTheFourAnimalsBelowTheVisibleTop) {
  // With a visible top of 180 the bar stands at (180 + 448) / 2 = 314, with 0 at 224.
  EXPECT_NEAR(child("topBar")->y(), (GetParam().visibleTop + 448) / 2, 1e-6);
  ASSERT_EQ(game->animals().size(), 4u);
  for (int n = 1; n <= 4; ++n) {
    // The animal's number is also the frame that shows it; the clip inside the slot stays on frame
    // 1 until the pair is found.
    EXPECT_EQ(slot(n)->currentFrame(), game->animals()[n - 1]);
    EXPECT_EQ(firstClip(slot(n))->currentFrame(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, CardsOnStage,
                         ::testing::Values(StageCase{"Wide16by9", {1920, 1080}, 180},
                                           StageCase{"Tall4by3", {1440, 1080}, 0},
                                           StageCase{"Wider", {2400, 1080}, 180}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Cards, EightCardsShowFourDifferentAnimalsTwiceEach) {
  std::vector<int> bar = game->animals();
  std::sort(bar.begin(), bar.end());
  // Sorting puts equal numbers side by side, so finding no equal neighbours means all four differ.
  // The numbers run from 1 to 6 and are used less one as index into WORDS.
  EXPECT_EQ(std::adjacent_find(bar.begin(), bar.end()), bar.end()) << "four different animals";
  EXPECT_GE(bar.front(), 1);
  EXPECT_LE(bar.back(), 6);
  for (int i = 0; i < FanPai::kCards; ++i) {
    EXPECT_EQ(face(i)->currentFrame(), game->animalOf(i)) << "card " << i;
    EXPECT_TRUE(face(i)->visible());
  }
  for (int n = 0; n < 4; ++n) {
    auto pair = pairOf(n);
    EXPECT_GE(pair[0], 0);
    EXPECT_GE(pair[1], 0) << "animal " << game->animals()[n] << " lies twice";
  }
}

// Faces 3000 ms, turning down 2 x 500 ms, wandering 2000 ms to the tune, then back to the eight places in
// another order as fast as the farthest card can go at 1 px per ms; no tap counts before that.
TEST_F(Cards, FacesTurnDownWanderAndComeBackBeforeAnyTapCounts) {
  // Taken before onStart, since the intro sound starts within that call.
  size_t mark = sound->mark();
  game->onStart();
  EXPECT_TRUE(playedSince(mark, FanPai::FX_INTRO_FANPAI));
  tapCard(0);
  EXPECT_TRUE(game->turns().empty()) << "no tap while the faces show";
  EXPECT_NEAR(2 * kFrameMs + runUntil(FanPai::TURNING_DOWN), 3000, 2 * kFrameMs);
  // Halfway through the first 500 ms the card has narrowed to about half its width, with its face
  // still showing.
  h.wait(250);
  EXPECT_NEAR(card(0)->scaleX(), 0.5, 0.05);
  EXPECT_TRUE(face(0)->visible());
  EXPECT_NEAR(runUntil(FanPai::TURNING_BACK), 250, 2 * kFrameMs);
  // The faces go at the change between the two halves, so the second half opens the card with its
  // back up.
  for (int i = 0; i < FanPai::kCards; ++i) EXPECT_FALSE(face(i)->visible()) << "card " << i;
  EXPECT_NEAR(runUntil(FanPai::WANDERING), 500, 2 * kFrameMs);
  EXPECT_TRUE(live(FanPai::FX_FANPAI_START));
  // The tune is running and has not come to its end even once.
  EXPECT_EQ(SoundCtrller::getInstance().liveFx(FanPai::FX_FANPAI_START)->playsDone(), 0);
  double wandered = 0;
  while (game->phase() == FanPai::WANDERING) {
    for (int i = 0; i < FanPai::kCards; ++i) {
      // The targets are checked, not the cards: each lies within 250 px sideways and 100 px up or
      // down of (1175, 840).
      rt::Point to = game->moveOf(i).target;
      EXPECT_LE(std::abs(to.x - 1175), 250) << "card " << i;
      EXPECT_LE(std::abs(to.y - 840), 100) << "card " << i;
      EXPECT_DOUBLE_EQ(card(i)->scaleX(), 1);
    }
    h.frames(1);
    wandered += kFrameMs;
  }
  EXPECT_NEAR(wandered, 2000, 2 * kFrameMs);
  // Both happen as the wandering ends: the tune stops and the hint begins to count, before the
  // cards are back.
  EXPECT_FALSE(live(FanPai::FX_FANPAI_START));
  EXPECT_EQ(OperatorHint::getInstance().state(), OperatorHint::State::Counting);
  // Read at the start of the way back. At 1 px per ms the longest distance left is also the time
  // in ms until the last card arrives.
  double farthest = 0;
  for (int i = 0; i < FanPai::kCards; ++i) farthest = std::max(farthest, game->moveOf(i).distance);
  tapCard(0);
  EXPECT_TRUE(game->turns().empty()) << "no tap while the cards come back";
  // The last card arrives within a frame of the farthest way's length; play begins on the next tick.
  EXPECT_NEAR(2 * kFrameMs + runUntil(FanPai::PLAY), farthest + 1.5 * kFrameMs, kFrameMs);
  std::vector<std::pair<double, double>> now, places;
  for (int i = 0; i < FanPai::kCards; ++i) {
    now.emplace_back(card(i)->x(), card(i)->y());
    places.emplace_back(game->positions()[i].x, game->positions()[i].y);
    EXPECT_TRUE(game->tappable(i));
  }
  // Sorted on both sides, because the cards come back in another order. The comparison is exact,
  // so a card that overshoots has to be put on its place.
  std::sort(now.begin(), now.end());
  std::sort(places.begin(), places.end());
  EXPECT_EQ(now, places) << "every card stands exactly on one of the eight places";
}

// A face-up turn: 300 ms squeezing the back, 300 ms widening the face, then the word.
TEST_F(Cards, ATappedCardTurnsFaceUpInSixHundredMsAndSaysItsWord) {
  startAndPlay();
  size_t mark = sound->mark();
  tapCard(3);
  h.wait(120);  // 150 ms into the turn
  EXPECT_NEAR(card(3)->scaleX(), 0.5, 0.08);
  EXPECT_FALSE(face(3)->visible());
  h.wait(300);  // 450 ms
  EXPECT_TRUE(face(3)->visible());
  EXPECT_NEAR(card(3)->scaleX(), 0.5, 0.08);
  // At 450 ms the face shows but is still widening; the word comes only when the turn ends at 600
  // ms.
  EXPECT_FALSE(playedSince(mark, SpokenWord::id(FanPai::WORDS[game->animalOf(3) - 1])));
  h.wait(200);
  EXPECT_DOUBLE_EQ(card(3)->scaleX(), 1);
  EXPECT_TRUE(playedSince(mark, SpokenWord::id(FanPai::WORDS[game->animalOf(3) - 1])));
  // A single face-up card stays in the waiting list until a partner comes, and takes no second tap
  // meanwhile.
  EXPECT_EQ(game->waiting(), std::vector<int>{3});
  EXPECT_FALSE(game->tappable(3));
}

// Taps of the pair check, by role: "a"/"A" the two cards of the bar's first animal, "b"/"B" of its second;
// cards of one step are tapped in the same frame by different fingers, then `waitMs` pass.
struct Step {
  std::vector<std::string> cards;
  double waitMs;
};
struct PairCase {
  const char* name;
  std::vector<Step> steps;
  int found;
  int rights;
  int wrongs;
  // Roles of the cards still waiting for a partner at the end, in the order they were tapped.
  std::vector<std::string> waiting;
};

class PairCheck : public Cards, public ::testing::WithParamInterface<PairCase> {
 protected:
  // "B" gives n = 1 from its letter and index 1 from its capital: the second card of the bar's
  // second animal.
  int role(const std::string& r) const {
    int n = std::tolower(r[0]) - 'a';
    return pairOf(n)[std::isupper(r[0]) ? 1 : 0];
  }
};

TEST_P(PairCheck, CardsArePairedInTheOrderOfTheTaps) {
  const PairCase& c = GetParam();
  startAndPlay();
  size_t mark = sound->mark();
  for (const Step& step : c.steps) {
    // Fingers are numbered anew in each step, in the same order for press and release, so each
    // release belongs to its own press. No frame runs between the presses, and their order alone
    // decides which cards pair.
    int id = 1;
    for (const auto& r : step.cards) {
      rt::Point p = at(card(role(r)));
      h.press(p.x, p.y, id++);
    }
    h.frames(1);
    id = 1;
    for (const auto& r : step.cards) {
      rt::Point p = at(card(role(r)));
      h.release(p.x, p.y, id++);
    }
    h.wait(step.waitMs);
  }
  EXPECT_EQ(game->pairsFound(), c.found);
  EXPECT_EQ(count(mark, FanPai::FX_FANPAI_RIGHT), c.rights);
  EXPECT_EQ(count(mark, FanPai::FX_FANPAI_WRONG), c.wrongs);
  std::vector<int> waiting;
  for (const auto& r : c.waiting) waiting.push_back(role(r));
  EXPECT_EQ(game->waiting(), waiting);
}

// In the fourth-tap case, a and b fail as a pair and A is left waiting. After 1300 ms a has turned
// up and down again, so its second tap counts and pairs with A: one right, one wrong. In the case
// of the card turning down, a is tapped before that turn is over, so nothing is added and nothing
// waits.
INSTANTIATE_TEST_SUITE_P(
    Taps, PairCheck,
    ::testing::Values(
        PairCase{"OneAfterTheOther", {{{"a"}, 100}, {{"A"}, 700}}, 1, 1, 0, {}},
        PairCase{"TwoDifferentAnimals", {{{"a"}, 100}, {{"b"}, 700}}, 0, 0, 1, {}},
        PairCase{"AThirdCardWaitsWhateverTheFirstTwoAre", {{{"a"}, 50}, {{"b"}, 50}, {{"A"}, 700}}, 0, 0, 1, {"A"}},
        PairCase{"AThirdCardWaitsBehindAPair", {{{"a"}, 50}, {{"A"}, 50}, {{"b"}, 700}}, 1, 1, 0, {"b"}},
        PairCase{"AFourthTapPairsWithTheThird", {{{"a"}, 50}, {{"b"}, 50}, {{"A"}, 1300}, {{"a"}, 700}}, 1, 1, 1, {}},
        PairCase{"ACardTurningDownTakesNoTap", {{{"a"}, 50}, {{"b"}, 650}, {{"a"}, 300}}, 0, 0, 1, {}},
        PairCase{"ThreeCardsInOneFrame", {{{"a", "b", "A"}, 700}}, 0, 0, 1, {"A"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two fingers on a pair: the later-tapped card settles it; the other's turn end only says its word.
TEST_F(Cards, APairTappedInOneFrameIsSettledOnceAndBothWordsAreSaid) {
  startAndPlay();
  auto pair = pairOf(0);
  size_t mark = sound->mark();
  rt::Point p0 = at(card(pair[0])), p1 = at(card(pair[1]));
  h.press(p0.x, p0.y, 1);
  h.press(p1.x, p1.y, 2);
  h.frames(1);
  h.release(p0.x, p0.y, 1);
  h.release(p1.x, p1.y, 2);
  h.wait(700);
  EXPECT_EQ(game->pairsFound(), 1);
  EXPECT_EQ(count(mark, FanPai::FX_FANPAI_RIGHT), 1);
  EXPECT_EQ(count(mark, SpokenWord::id(FanPai::WORDS[game->animals()[0] - 1])), 2);
}

TEST_F(Cards, AFoundPairVanishesInSmokeAndLightsItsSlot) {
  startAndPlay();
  auto pair = pairOf(2);
  // Noted while the cards still lie there; smoke1 must go to the card tapped first and smoke2 to
  // the other.
  rt::Point first = place(pair[0]), second = place(pair[1]);
  tapCard(pair[0]);
  tapCard(pair[1]);
  h.wait(650);
  EXPECT_FALSE(card(pair[0])->visible());
  EXPECT_FALSE(card(pair[1])->visible());
  auto smoke1 = child("smoke1"), smoke2 = child("smoke2");
  EXPECT_DOUBLE_EQ(smoke1->x(), first.x);
  EXPECT_DOUBLE_EQ(smoke1->y(), first.y);
  EXPECT_DOUBLE_EQ(smoke2->x(), second.x);
  EXPECT_DOUBLE_EQ(smoke2->y(), second.y);
  EXPECT_GT(smoke1->currentFrame(), 1);
  // pairOf(2) is the bar's third animal, so slot 3 lights up on frame 2 and slot 1 stays as it
  // was.
  EXPECT_EQ(firstClip(slot(3))->currentFrame(), 2);
  EXPECT_EQ(firstClip(slot(1))->currentFrame(), 1);
  EXPECT_GT(slot(3)->scaleX(), 1) << "the slot pulses";
  h.wait(600);
  EXPECT_DOUBLE_EQ(slot(3)->scaleX(), 1);
  EXPECT_EQ(smoke1->currentFrame(), smoke1->totalFrames()) << "the puff has ended on its empty last frame";
}

// A new pair while the previous pair's puffs still run takes both puffs over to the new places.
TEST_F(Cards, ANewPairRestartsThePuffsOnItsCards) {
  startAndPlay();
  auto a = pairOf(0), b = pairOf(1);
  tapCard(a[0]);
  tapCard(a[1]);
  tapCard(b[0]);
  tapCard(b[1]);
  // Stepped one frame at a time, so the checks see each frame between the two pairs. They prove
  // that the first puff is still running when the second pair takes it over.
  while (game->pairsFound() < 2) {
    h.frames(1);
    if (game->pairsFound() == 1) {
      ASSERT_DOUBLE_EQ(child("smoke1")->x(), place(a[0]).x);
      ASSERT_GT(child("smoke1")->currentFrame(), 1) << "the first pair's puff runs";
    }
  }
  auto smoke1 = child("smoke1");
  EXPECT_DOUBLE_EQ(smoke1->x(), place(b[0]).x);
  EXPECT_DOUBLE_EQ(smoke1->y(), place(b[0]).y);
  // Frame 2 in the very frame the pair was found: the clip was set back to 1 and then advanced
  // once.
  EXPECT_EQ(smoke1->currentFrame(), 2) << "stepped from frame 1 again";
}

TEST_F(Cards, AWrongCardTakesTapsAgainOnlyAfterItsFaceDownTurn) {
  startAndPlay();
  int a = pairOf(0)[0], b = pairOf(1)[0];
  // Cards of two different animals, so the pair is sure to be wrong.
  tapCard(a);
  tapCard(b);
  h.wait(650);  // both face-down turns began within the last 50 ms
  ASSERT_EQ(game->turns().size(), 2u);
  EXPECT_FALSE(game->tappable(a));
  // About 500 ms into the turn down the face is already hidden, but the card is still widening and
  // takes no tap. The next 200 ms finish the turn.
  h.wait(450);
  EXPECT_FALSE(game->tappable(a));
  EXPECT_FALSE(face(a)->visible());
  h.wait(200);
  EXPECT_TRUE(game->tappable(a));
  EXPECT_TRUE(game->tappable(b));
  EXPECT_DOUBLE_EQ(card(a)->scaleX(), 1);
}

TEST_F(Cards, TheFourthPairWinsOnce1200MsLater) {
  startAndPlay();
  for (int n = 0; n < 4; ++n) {
    auto pair = pairOf(n);
    tapCard(pair[0]);
    tapCard(pair[1]);
    // No wait after the fourth pair, so that runUntil can stop at the frame in which WON begins
    // and the delay is measured from there.
    if (n < 3) h.wait(600);
  }
  runUntil(FanPai::WON, 1000);
  EXPECT_EQ(OperatorHint::getInstance().state(), OperatorHint::State::Idle);
  // 50 ms short of the 1200: the completion must not have been sent yet. The 3000 ms further down
  // show that it is not sent again.
  h.wait(1150);
  EXPECT_EQ(events.completes, 0);
  runUntil(FanPai::DONE, 200);
  EXPECT_EQ(events.completes, 1);
  h.wait(3000);
  EXPECT_EQ(events.completes, 1);
}

struct CloseCase {
  const char* name;
  int phase;   // closed once the game is in this phase
  // With turning set, the two cards turned are of the next two animals, so pairs + 1 must stay
  // below 4.
  int pairs;   // pairs found first (in play)
  bool turning;
};

class CardsClose : public Cards, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CardsClose, ClosingLeavesNothingPending) {
  const CloseCase& c = GetParam();
  game->onStart();
  // WON is reached only by finding pairs, so that case runs to PLAY first and the loop below does
  // the rest.
  runUntil(c.phase == FanPai::WON ? FanPai::PLAY : c.phase);
  for (int n = 0; n < c.pairs; ++n) {
    auto pair = pairOf(n);
    tapCard(pair[0]);
    tapCard(pair[1]);
    // Enough for the pair to be settled, yet after the fourth pair most of the 1200 ms before the
    // win is still to come when the game is closed.
    h.wait(650);
  }
  // The first cards of two animals not yet found, caught 100 ms into their 600 ms turns.
  if (c.turning) {
    tapCard(pairOf(c.pairs)[0]);
    tapCard(pairOf(c.pairs + 1)[0]);
    h.wait(100);
  }
  // Moves into the middle of the 2000 ms of wandering, with the tune playing and the cards on
  // their way.
  if (c.phase == FanPai::WANDERING) h.wait(500);
  game->destroy();
  EXPECT_FALSE(live(FanPai::FX_FANPAI_START));
  EXPECT_FALSE(live(FanPai::FX_INTRO_FANPAI));
  for (const auto& w : FanPai::WORDS) EXPECT_FALSE(live(SpokenWord::id(w))) << w;
  // Taken after destroy, so only sounds started by the closed game or by the taps below would
  // count.
  size_t mark = sound->mark();
  std::vector<std::pair<double, double>> before;
  for (int i = 0; i < FanPai::kCards; ++i) before.emplace_back(card(i)->x(), card(i)->scaleX());
  for (int i = 0; i < FanPai::kCards; ++i) tapCard(i);
  h.wait(5000);
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(played(mark).empty()) << played(mark).front();
  for (int i = 0; i < FanPai::kCards; ++i) {
    // Compared exactly with the values right after closing: a timer or tween still running would
    // shift x or scaleX.
    EXPECT_EQ(before[i], std::make_pair(card(i)->x(), card(i)->scaleX())) << "card " << i;
  }
  EXPECT_EQ(events.completes, 0);
}

// One case for each kind of pending work: the wait on the faces, the tune with wandering cards,
// cards on the way back, two turns at once, and the delayed win.
INSTANTIATE_TEST_SUITE_P(Moments, CardsClose,
                         ::testing::Values(CloseCase{"WhileTheFacesShow", FanPai::FACES, 0, false},
                                           CloseCase{"WhileTheCardsWander", FanPai::WANDERING, 0, false},
                                           CloseCase{"WhileTheyComeBack", FanPai::RETURNING, 0, false},
                                           CloseCase{"DuringTwoTurns", FanPai::PLAY, 1, true},
                                           CloseCase{"AfterTheFourthPairBeforeTheWin", FanPai::WON, 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
