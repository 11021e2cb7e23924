/*
 * Plays the fruit game with simulated taps and stepped frames, then reads the result from clip
 * positions and frames, played sounds, the stored record and completion events. The kind of fruit
 * comes from the front of the list in "fruit_data", so a test that needs a certain kind writes
 * that record before it builds. Sound checks take a mark first and look at what was played after
 * it. Tests that tap right after the start wait a second before, so that the fruits have popped in
 * to full size.
 */
#include "abc_food/subgames/fruits/FruitGame.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "subgames/FirstClip.h"
#include "tests/src/subgames/GameFixture.h"

namespace {

class Fruit : public GameFixture<FruitGame> {
 protected:
  // A tapped fruit has hopped, fallen, come to life, talked and run off the screen.
  static constexpr double kGoneMs = 7000;

  Fruit() : GameFixture("swfs/fruit") {}

  // The two rows pair up by number: a tap on s3 hides it and shows f3 at the same x, and from then
  // on f3 is the clip that moves.
  std::shared_ptr<rt::MovieClip> onTree(int n) const { return clip->getChild<rt::MovieClip>("s" + std::to_string(n)); }
  std::shared_ptr<rt::MovieClip> onGround(int n) const { return clip->getChild<rt::MovieClip>("f" + std::to_string(n)); }
  std::shared_ptr<rt::MovieClip> card() const { return clip->getChild<rt::MovieClip>("cardView"); }
  // The tap takes effect at once, so callers check its sound and the swapped clips without running
  // a frame.
  void tapFruit(int n) {
    rt::Point p = stageOf(*onTree(n));
    h.tap(p.x, p.y);
  }
  // The record has to be in place before build(), which takes the first entry as the kind. The
  // second entry is a different kind, so a game that took the wrong one would show: kind 5 gives
  // {5, 6} and kind 6 wraps to {6, 1}.
  void playKind(int kind) {
    game->destroy();
    rt::Store::open("fruit_data")->data() = {{"version", 1}, {"list", {kind, kind % 6 + 1}}};
    build();
  }
  // The number (1..6) of a tree fruit, or 0.
  int numberOf(const rt::MovieClip* fruit) const {
    for (int n = 1; n <= FruitGame::kFruits; ++n) {
      if (onTree(n).get() == fruit) return n;
    }
    return 0;
  }
  // Runs frames until a fruit wiggles (or none does, for `wiggling` false); the ms that took (at most 12 s).
  double msUntil(bool wiggling) {
    // Returns 0 without running a frame if the state already holds. A wait that runs out returns
    // about 12000, which is far outside the tolerances the callers use, so it fails there.
    double ms = 0;
    for (; ms < 12000 && (game->wiggling() != nullptr) != wiggling; ms += 1000.0 / 60) h.frames(1);
    return ms;
  }
  // Turns sound ids back into line numbers for the current kind and drops other sounds. Order and
  // repeats are kept, so the size counts spoken lines; put the result in a set to ask which lines
  // occurred.
  std::vector<int> linesSpoken(size_t mark) const {
    std::vector<int> out;
    for (const auto& id : played(mark)) {
      for (int line = 1; line <= 4; ++line) {
        if (id == FruitGame::lineId(game->kind(), line)) out.push_back(line);
      }
    }
    return out;
  }
};

TEST(FruitLines, SixLinesCoverOneToFourWithTwoNumbersTwice) {
  // Each seed gives a repeatable draw, and the failure messages name the seed. Six draws over four
  // different lines with none above two leave exactly two doubles, as in 1, 2, 2, 3, 4, 4.
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    rt::Random::instance().seed(seed);
    auto lines = FruitGame::drawLines();
    ASSERT_EQ(lines.size(), 6u);
    std::map<int, int> times;
    for (int l : lines) ++times[l];
    ASSERT_EQ(times.size(), 4u) << "seed " << seed;
    int twice = 0;
    for (auto& [line, n] : times) {
      EXPECT_GE(line, 1);
      EXPECT_LE(line, 4);
      EXPECT_LE(n, 2);
      twice += n == 2;
    }
    EXPECT_EQ(twice, 2) << "seed " << seed;
  }
}

TEST_F(Fruit, BuiltGameHangsSixFruitsOfTheKindThatPopIn) {
  EXPECT_GE(game->kind(), 1);
  for (int n = 1; n <= FruitGame::kFruits; ++n) {
    EXPECT_EQ(onTree(n)->currentFrame(), game->kind());
    // The inner clip holds the wiggle. A fruit that is not wiggling rests on its last frame here,
    // the same frame a finished wiggle ends on.
    EXPECT_EQ(firstClip(onTree(n))->currentFrame(), FruitGame::kWiggleFrames);
    EXPECT_DOUBLE_EQ(onTree(n)->scaleX(), 0);
    EXPECT_FALSE(onGround(n)->visible());
    EXPECT_EQ(onGround(n)->currentFrame(), game->kind());
  }
  // The clip inside the card has the same name as the card itself, hence the repeated "cardView"
  // on the way to the title.
  auto title = card()->getChild<rt::MovieClip>("cardView")->getChild<rt::MovieClip>("titleView");
  EXPECT_EQ(title->currentFrame(), game->kind());
  h.wait(1000);
  for (int n = 1; n <= FruitGame::kFruits; ++n) EXPECT_DOUBLE_EQ(onTree(n)->scaleX(), 1);
  EXPECT_EQ(card()->currentFrame(), 1);
}

// "fruit_data" writes the number 1 and takes the number or the text as current; any other record, however
// broken, is reset and the game still builds.
TEST_F(Fruit, TheBagKeepsARecordOfVersionOneAsNumberOrTextAndResetsAnother) {
  struct Case {
    const char* name;
    nlohmann::json record;
    // True if the game plays from the record as given, false if it replaces it with a fresh one.
    bool kept;
  };
  const Case cases[] = {
      {"the number 1", {{"version", 1}, {"list", {4, 2}}}, true},
      {"the text 1", {{"version", "1"}, {"list", {4, 2}}}, true},
      {"the number 2", {{"version", 2}, {"list", {4, 2}}}, false},
      {"the text 2", {{"version", "2"}, {"list", {4, 2}}}, false},
      {"true", {{"version", true}, {"list", {4, 2}}}, false},
      {"no version", {{"list", {4, 2}}}, false},
      {"a list of texts", {{"version", 1}, {"list", {"4", "2"}}}, false},
      {"a kind 7", {{"version", 1}, {"list", {7}}}, false},
      {"no record but a number", 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rt::Store::open("fruit_data")->data() = c.record;
    build();
    auto record = rt::Store::open("fruit_data")->data();
    if (c.kept) {
      EXPECT_EQ(game->kind(), 4);
      // The kind is taken off the front: {4, 2} gives kind 4 and leaves {2}. The version keeps its
      // type, so a text "1" is still a text afterwards.
      EXPECT_EQ(record["list"], nlohmann::json({2}));
      EXPECT_EQ(record["version"], c.record["version"]);
      continue;
    }
    // A reset draws a new kind by chance, so just its range can be checked. The fresh list holds
    // six kinds, and the one taken leaves five.
    EXPECT_GE(game->kind(), 1);
    EXPECT_LE(game->kind(), FruitGame::kFruits);
    EXPECT_EQ(onTree(1)->currentFrame(), game->kind());
    EXPECT_EQ(record["version"], 1);
    EXPECT_TRUE(record["version"].is_number());
    EXPECT_EQ(record["list"].size(), 5u);
  }
}

TEST_F(Fruit, ATappedFruitHopsFallsComesToLifeTalksAndRunsOffItsSide) {
  game->onStart();
  h.wait(1000);
  for (int n : {1, 3}) {
    rt::Point at{onTree(n)->x(), onTree(n)->y()};
    size_t mark = sound->mark();
    tapFruit(n);
    EXPECT_TRUE(playedSince(mark, FruitGame::FX_TAN_TIAO));
    EXPECT_FALSE(onTree(n)->visible());
    auto fallen = onGround(n);
    EXPECT_TRUE(fallen->visible());
    EXPECT_DOUBLE_EQ(fallen->x(), at.x);
    // Five frames are about 83 ms, early enough to catch the hop. Y grows downwards, so a smaller
    // y means higher up.
    h.frames(5);
    EXPECT_LT(fallen->y(), at.y) << "it hops up first";
    EXPECT_NE(card()->currentFrame(), 1) << "the card jumps";
    h.wait(1500);
    EXPECT_DOUBLE_EQ(fallen->y(), FruitGame::kGroundY);
    EXPECT_DOUBLE_EQ(fallen->x(), at.x) << "it lands where it fell";
    h.wait(1500);
    EXPECT_EQ(linesSpoken(mark).size(), 1u);
    EXPECT_EQ(card()->currentFrame(), 1) << "the card rests again";
    h.wait(500);
    // Comparing the two conditions covers both sides in one line: a fruit from right of kMiddleX
    // must have moved right, any other must not have.
    EXPECT_EQ(fallen->x() > at.x, at.x > FruitGame::kMiddleX) << n;
  }
}

// Apples and lemons tapped left of x 1162 fall mirrored; the other kinds never do.
class FruitKind : public Fruit, public ::testing::WithParamInterface<int> {};

TEST_P(FruitKind, SixFruitsSpeakLinesOneToFourAndTheLastOffTheScreenWinsWithTheKindsTask) {
  // The day's tasks are set before playKind() builds the game that is to finish one of them.
  todaysTasks({3, 10, 1});
  int kind = GetParam();
  playKind(kind);
  game->onStart();
  h.wait(1000);
  size_t mark = sound->mark();
  for (int n = 1; n <= FruitGame::kFruits; ++n) {
    bool left = onTree(n)->x() < FruitGame::kMiddleX;
    tapFruit(n);
    EXPECT_DOUBLE_EQ(onGround(n)->scaleX(), (kind == 2 || kind == 5) && left ? -1 : 1) << n;
  }
  // Six taps in a row do not win by themselves; the win waits until the last fruit has left the
  // screen.
  EXPECT_EQ(events.completes, 0);
  h.wait(kGoneMs);
  EXPECT_EQ(game->gone(), 6);
  EXPECT_EQ(events.completes, 1);
  std::set<int> lines;
  for (int l : linesSpoken(mark)) lines.insert(l);
  // Each fruit speaks one line, so six are heard, and the set shows that none of the four was left
  // out.
  EXPECT_EQ(linesSpoken(mark).size(), 6u);
  EXPECT_EQ(lines, (std::set<int>{1, 2, 3, 4}));
  // Both tasks are checked for every kind, so a kind that finishes the wrong task, or one it
  // should not touch, fails too.
  EXPECT_EQ(taskDone(DailyTaskController::TASK_PICK_APPLES), kind == 5);
  EXPECT_EQ(taskDone(DailyTaskController::TASK_PICK_ORANGE), kind == 6);
}
// The end of Range is exclusive, so this runs kinds 1 to 6. The words are indexed from 0, hence
// the minus 1.
INSTANTIATE_TEST_SUITE_P(Kinds, FruitKind, ::testing::Range(1, 7),
                         [](const auto& info) { return FruitGame::words[info.param - 1]; });

TEST_F(Fruit, AfterFiveIdleSecondsOneTreeFruitWigglesAndATapCutsItShort) {
  constexpr double kFrame = 1000.0 / 60;
  game->onStart();
  EXPECT_NEAR(msUntil(true), FruitGame::kHintIdleMs, kFrame);
  auto first = game->wiggling();
  // Going from frame 1 to the last frame takes one step fewer than there are frames.
  EXPECT_NEAR(msUntil(false), (FruitGame::kWiggleFrames - 1) * kFrame, 2 * kFrame) << "16 frames";
  EXPECT_EQ(firstClip(onTree(numberOf(first)))->currentFrame(), FruitGame::kWiggleFrames);
  EXPECT_NEAR(msUntil(true), FruitGame::kHintIdleMs, kFrame) << "the next hint comes 5 s after the wiggle ended";
  int n = numberOf(game->wiggling());
  auto wiggle = firstClip(onTree(n));
  h.frames(3);
  tapFruit(n);
  EXPECT_EQ(game->wiggling(), nullptr);
  // A wiggle cut by a tap goes back to frame 1, while one that ran out stays on its last frame.
  EXPECT_EQ(wiggle->currentFrame(), 1);
  h.frames(3);
  EXPECT_EQ(wiggle->currentFrame(), 1) << "the cut wiggle stands still";
  // Three frames have already passed since the tap, so they come off the expected wait: 5000 ms
  // less 50 ms.
  EXPECT_NEAR(msUntil(true), FruitGame::kHintIdleMs - 3 * kFrame, 3 * kFrame) << "the tap set the idle time to 0";
  EXPECT_NE(game->wiggling(), onTree(n).get()) << "a fallen fruit never wiggles";
}

TEST_F(Fruit, ClosedWhileFruitsFallAndRunNoLineStartsAndNothingCompletes) {
  game->onStart();
  h.wait(1000);
  tapFruit(1);
  // By the second tap fruit 1 has had 1.8 s to land, while fruit 2 is still at the start of its
  // fall, so the close interrupts two different stages.
  h.wait(1800);
  tapFruit(2);
  size_t mark = sound->mark();
  double y = onGround(2)->y();
  game->destroy();
  h.wait(kGoneMs);
  EXPECT_TRUE(linesSpoken(mark).empty());
  EXPECT_DOUBLE_EQ(onGround(2)->y(), y);
  EXPECT_EQ(events.completes, 0);
  game.reset();
}

}  // namespace
