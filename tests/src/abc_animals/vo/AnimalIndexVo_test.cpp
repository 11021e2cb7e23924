/*
 * Checks the index of the animal games: its word list and catalogue, the ring order of the
 * carousel, the choice of reward words, and the two stores for owned words and play counts. The
 * store tests seed a record or build an index, then read the record back, so they cover both what
 * the object answers and what is written. A new run is imitated by resetting the store layer and
 * building another index. Game numbers start at 1, while catalogue positions and count slots start
 * at 0.
 */
#include "abc_animals/vo/AnimalIndexVo.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "log.h"
#include "tests/src/vo/StoreFixture.h"
#include "vo/GameData.h"

using nlohmann::json;
using Words = std::vector<std::string>;

namespace {

const json kZeros = json(std::vector<int>(AnimalIndexVo::kCountSlots, 0));

// Puts the given values into the first slots and zeros into the rest, so counts({3}) is a full
// list with 3 for game 1. It must not be given more than kCountSlots values, as the copy does not
// check the length.
json counts(std::initializer_list<int> first) {
  std::vector<int> slots(AnimalIndexVo::kCountSlots, 0);
  std::copy(first.begin(), first.end(), slots.begin());
  return slots;
}

}  // namespace

class AnimalIndexTest : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    // This list is static and outlives a test, so it is emptied before and after each one to keep
    // the results independent of test order.
    GameData::unlockWord.clear();
  }
  void TearDown() override {
    GameData::unlockWord.clear();
    StoreFixture::TearDown();
  }
  // Drops the store layer's state first, so the new index has to take its data from what the
  // previous one stored.
  AnimalIndexVo nextRun() {
    rt::Store::resetForTests();
    return AnimalIndexVo();
  }
};

TEST_F(AnimalIndexTest, DictionaryAndCatalogueUseTheSharedCardFrames) {
  AnimalIndexVo index;
  EXPECT_EQ(index.totalWords(), 48);
  for (const auto& card : AnimalIndexVo::WORDS.cards()) {
    EXPECT_EQ(card.frame, GameData::WORDS.frameOf(card.word)) << card.word;
  }
  EXPECT_EQ(index.word2Frame("Shrimp"), 156);
  EXPECT_EQ(index.frame2Word(162), "Bat");
  // Stops the test on a wrong size, because the loop and the fixed positions below rely on it.
  ASSERT_EQ(index.totalItems(), 11);
  for (int position = 0; position < index.totalItems(); ++position) {
    const GameConfig& entry = index.getGameConfig(position);
    EXPECT_FALSE(entry.def.empty() || entry.view.empty() || entry.words.empty()) << "game " << position + 1;
    for (const auto& word : entry.words) EXPECT_TRUE(AnimalIndexVo::WORDS.contains(word)) << word;
  }
  // Position 10 is game 11, and position 6 below is game 7.
  EXPECT_EQ(index.getGameConfig(10).view, "swfs/seek");
  EXPECT_EQ(index.getGameConfig(6).def, "ColorPeaCock");
  EXPECT_EQ(index.type(), "animal");
  EXPECT_EQ(index.coverIdx(), 213);
  EXPECT_EQ(index.getDefaultWords(), (Words{"Dog", "Cat"}));
}

TEST_F(AnimalIndexTest, CarouselShowsTheTracingGamesSecond) {
  AnimalIndexVo index;
  // The carousel order differs from the numbering: game 4 comes second and game 7 last. Neighbours
  // are looked up in this list, not by adding 1 to the number.
  EXPECT_EQ(index.realIdxs(), (std::vector<int>{1, 4, 2, 3, 6, 8, 5, 9, 10, 11, 7}));
  EXPECT_EQ(index.curIdx(), 1);
  // Game 1 stands first, so its left neighbour wraps round to the last entry, 7.
  EXPECT_EQ(index.leftIdx(), 7);
  EXPECT_EQ(index.rightIdx(), 4);
  const struct {
    int game, step, want;
  } steps[] = {{7, 1, 1}, {1, -1, 7}, {4, 1, 2}, {2, -1, 4}, {8, 1, 5}, {11, 1, 7}, {5, -1, 8}};
  for (const auto& s : steps) EXPECT_EQ(index.getIdx(s.game, s.step), s.want) << s.game << " " << s.step;
  std::vector<int> ring;
  // Eleven steps to the right from game 1 must visit the list in order, which also proves that no
  // game is skipped or repeated.
  for (int game = 1, i = 0; i < 11; ++i, game = index.getIdx(game, 1)) ring.push_back(game);
  EXPECT_EQ(ring, index.realIdxs());
  index.setCurIdx(7);
  EXPECT_EQ(index.leftIdx(), 11);
  EXPECT_EQ(index.rightIdx(), 1);
}

TEST_F(AnimalIndexTest, RewardChoiceOfTheAnimalGames) {
  struct Case {
    const char* name;
    int game;
    Words owned;
    Words want;
  };
  // An owned first word gives way to one not yet owned, so Cow moves behind Sheep. A game with a
  // single word of its own is filled up to three from the dictionary while that word is missing,
  // and offers nothing once it is owned.
  const Case cases[] = {
      {"feeding on a new install", 1, {}, {"Cow", "Sheep", "Cat"}},
      {"feeding after the cow", 1, {"Cow"}, {"Sheep", "Cow", "Cat"}},
      {"unicorn fills up from the dictionary", 6, {}, {"Unicorn", "Lion", "Tiger"}},
      {"bat", 4, {}, {"Bat", "Lion", "Tiger"}},
      {"crocodile owned", 5, {"Crocodile"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rt::Store::resetForTests();
    // Empties the stored words as well, or the Cow won in one case would still be owned in the
    // next.
    rt::Store::open(AnimalIndexVo::STORE_NAME)->clear();
    AnimalIndexVo index;
    for (const auto& word : c.owned) index.onWordGot(word);
    index.setCurIdx(c.game);
    EXPECT_EQ(index.getWords(), c.want);
  }
}

TEST_F(AnimalIndexTest, NewInstallOwnsNothingAndKeepsWonWordsAcrossRuns) {
  AnimalIndexVo index;
  EXPECT_TRUE(index.getOwnedWords().empty());
  EXPECT_EQ(reread(AnimalIndexVo::STORE_NAME), json({{"version", "2"}, {"ownedWords", json::array()}}));
  AnimalIndexVo second = nextRun();
  second.onWordGot("Cow");
  // The second win of the same word must not add a second entry, as the next run reads exactly one
  // Cow.
  second.onWordGot("Cow");
  AnimalIndexVo third = nextRun();
  EXPECT_EQ(third.getOwnedWords(), Words{"Cow"});
}

TEST_F(AnimalIndexTest, OwnedWordsOfAnOlderVersionAreEmptiedAndBadEntriesDropped) {
  seed(AnimalIndexVo::STORE_NAME, {{"version", "1"}, {"ownedWords", {"Cow"}}});
  EXPECT_TRUE(AnimalIndexVo().getOwnedWords().empty());
  // Under the current version entries are judged one by one: Cake and the entry that is not a
  // string go, while Bat behind them stays.
  seed(AnimalIndexVo::STORE_NAME, {{"version", "2"}, {"ownedWords", {"Cow", "Cake", {1}, "Bat"}}});
  LogCapture logged;
  EXPECT_EQ(AnimalIndexVo().getOwnedWords(), (Words{"Cow", "Bat"})) << "Cake is a food word";
  // The repaired list is also written back, so the bad entries are gone from the store.
  EXPECT_EQ(reread(AnimalIndexVo::STORE_NAME)["ownedWords"], json({"Cow", "Bat"}));
}

TEST_F(AnimalIndexTest, PlayCountIsStoredAtOnceInItsOwnStore) {
  AnimalIndexVo index;
  EXPECT_EQ(reread(AnimalIndexVo::COUNT_STORE_NAME), json({{"version", "1"}, {"gameCount", kZeros}}));
  AnimalIndexVo later = nextRun();
  later.setCurIdx(8);
  // Counts for the current game, so setCurIdx must come first. Game 8 uses slot 7, the eighth
  // value in the list below.
  later.addGameCount();
  later.addGameCount();
  EXPECT_EQ(later.getGameCount(8), 2);
  EXPECT_EQ(reread(AnimalIndexVo::COUNT_STORE_NAME)["gameCount"], counts({0, 0, 0, 0, 0, 0, 0, 2}));
  EXPECT_EQ(nextRun().getGameCount(8), 2);
}

// The counts store as an earlier run or a damaged file may leave it: an older version is zeroed; under the
// current one each slot is repaired alone.
TEST_F(AnimalIndexTest, PlayCountStoreIsMigratedAndRepaired) {
  struct Case {
    const char* name;
    json record;
    json want;
  };
  const Case cases[] = {
      {"current", {{"version", "1"}, {"gameCount", counts({3, 0, 5})}}, counts({3, 0, 5})},
      {"older version", {{"version", "0"}, {"gameCount", counts({3})}}, kZeros},
      {"version as a number", {{"version", 1}, {"gameCount", counts({3})}}, kZeros},
      {"no version", {{"gameCount", counts({3})}}, kZeros},
      {"counts not a list", {{"version", "1"}, {"gameCount", {{"a", 1}}}}, kZeros},
      {"bad slots", {{"version", "1"}, {"gameCount", {3, "x", -2, 4.9, nullptr, 6}}}, counts({3, 0, 0, 4, 0, 6})},
      {"short list", {{"version", "1"}, {"gameCount", {1, 2}}}, counts({1, 2})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seed(AnimalIndexVo::COUNT_STORE_NAME, c.record);
    LogCapture logged;
    AnimalIndexVo index;
    // Game 1 reads slot 0 and game 3 reads slot 2, hence the indices into the expected list.
    EXPECT_EQ(index.getGameCount(1), c.want[0].get<int>());
    EXPECT_EQ(index.getGameCount(3), c.want[2].get<int>());
    EXPECT_EQ(reread(AnimalIndexVo::COUNT_STORE_NAME), json({{"version", "1"}, {"gameCount", c.want}}));
  }
}

TEST_F(AnimalIndexTest, SlotsPastTheElevenGamesAreNotCounted) {
  seed(AnimalIndexVo::COUNT_STORE_NAME, {{"version", "1"}, {"gameCount", json(std::vector<int>(28, 4))}});
  AnimalIndexVo index;
  EXPECT_EQ(index.getGameCount(11), 4);
  // The slot behind game 12 holds a 4 in the seeded record, yet the answer is 0, because game
  // numbers outside 1 to 11 are refused before a slot is read.
  EXPECT_EQ(index.getGameCount(12), 0);
  EXPECT_EQ(index.getGameCount(0), 0);
}
