/*
 * Checks how the food index combines its fixed dictionary and game catalogue with saved state: its
 * own list of owned words, and the play counts, which live in GameData. GameData has to be
 * initialised before an index is built, because a new index seeds its owned words from GameData's.
 * A later run is imitated by dropping the open stores and building everything again, so only what
 * was really written is seen. GameData's fields are static, and the tests write them directly to
 * set up a situation.
 */
#include "abc_food/vo/FoodIndexVo.h"

#include <gtest/gtest.h>

#include "core/StoreCheck.h"
#include "log.h"
#include "tests/src/vo/StoreFixture.h"
#include "vo/GameData.h"

using nlohmann::json;
using Words = std::vector<std::string>;

namespace {

// In GameData's order. They fill positions 0 to 3 of the owned words, so the first word won gets
// position 4.
const Words kStartColours = {"Red", "Blue", "Yellow", "Black"};

}  // namespace

// A new install: GameData has made its store (the four colours, ten zero counts) before the index is built.
class FoodIndexTest : public StoreFixture {
 protected:
  // The word to win is static, so it is cleared before and after each test; a leftover would
  // change the reward choice.
  void SetUp() override {
    StoreFixture::SetUp();
    GameData::unlockWord.clear();
    GameData::init(nullptr);
  }
  void TearDown() override {
    GameData::unlockWord.clear();
    StoreFixture::TearDown();
  }
  // The index of a later run: everything unwritten is lost, GameData and the index read their stores anew.
  FoodIndexVo nextRun() {
    // The stores go first, so that init() reads the saved record and not the copy in memory; the
    // index comes last because it builds on GameData.
    rt::Store::resetForTests();
    GameData::init(nullptr);
    return FoodIndexVo();
  }
};

TEST_F(FoodIndexTest, DictionaryHoldsTheSharedCardFramesExceptItsOwnShrimp) {
  FoodIndexVo index;
  EXPECT_EQ(index.totalWords(), 42);
  for (const auto& card : FoodIndexVo::WORDS.cards()) {
    // Shrimp has a frame of its own in this dictionary, checked separately below.
    if (card.word == "Shrimp") continue;
    EXPECT_EQ(card.frame, GameData::WORDS.frameOf(card.word)) << card.word;
  }
  EXPECT_EQ(index.word2Frame("Shrimp"), 26);
  EXPECT_EQ(index.frame2Word(26), "Shrimp");
  EXPECT_EQ(index.word2Frame("French Frie"), 3);
  EXPECT_EQ(index.frame2Word(61), "Ice cream");
  // A word outside the dictionary gives frame 0 instead of failing.
  EXPECT_EQ(index.word2Frame("Lion"), 0);
  EXPECT_EQ(index.allWords(), FoodIndexVo::WORDS.words());
  EXPECT_EQ(index.type(), "food");
  EXPECT_EQ(index.coverIdx(), 212);
  EXPECT_EQ(index.getDefaultWords(), (Words{"Blue", "Yellow"}));
  EXPECT_TRUE(index.hasWords());
}

TEST_F(FoodIndexTest, CatalogueAwardsOnlyItsOwnWordsAndTheCartoonHasNoGame) {
  FoodIndexVo index;
  ASSERT_EQ(index.totalItems(), 11);
  // Positions count from 0 and game numbers from 1, so position 9 is game 10 and position 10 is
  // the cartoon, game 11.
  for (int position = 0; position < index.totalItems(); ++position) {
    for (const auto& word : index.getGameConfig(position).words) {
      EXPECT_TRUE(FoodIndexVo::WORDS.contains(word)) << "game " << position + 1 << ": " << word;
    }
  }
  const GameConfig& eat = index.getGameConfig(9);
  EXPECT_EQ(eat.def, "EatGame");
  EXPECT_EQ(eat.view, "swfs/eat");
  EXPECT_EQ(eat.desc, "食物-喂兔子");
  EXPECT_EQ(index.getGameConfig(8).bg, "sd_bg_game1");
  EXPECT_EQ(index.getGameConfig(5).words, index.getGameConfig(1).words) << "both colourings award the colours";
  const GameConfig& cartoon = index.getGameConfig(10);
  EXPECT_EQ(cartoon.id, "movie");
  EXPECT_TRUE(cartoon.def.empty() && cartoon.view.empty() && cartoon.words.empty());
  // A position outside the catalogue, on either side, gives an empty config.
  EXPECT_TRUE(index.getGameConfig(11).id.empty());
  EXPECT_TRUE(index.getGameConfig(-1).id.empty());
}

TEST_F(FoodIndexTest, CarouselGoesRoundGamesOneToEleven) {
  FoodIndexVo index;
  EXPECT_EQ(index.realIdxs(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(index.curIdx(), 1);
  EXPECT_EQ(index.leftIdx(), 11);
  EXPECT_EQ(index.rightIdx(), 2);
  // The step wraps at both ends: 11 + 1 gives 1 and 1 - 1 gives 11.
  const struct {
    int game, step, want;
  } steps[] = {{11, 1, 1}, {1, -1, 11}, {5, 1, 6}, {5, -1, 4}, {10, 1, 11}};
  for (const auto& s : steps) EXPECT_EQ(index.getIdx(s.game, s.step), s.want) << s.game << " " << s.step;
  index.setCurIdx(11);
  EXPECT_EQ(index.curIdx(), 11);
  EXPECT_EQ(index.leftIdx(), 10);
  EXPECT_EQ(index.rightIdx(), 1);
  LogCapture logged;
  index.setCurIdx(12);
  EXPECT_EQ(index.curIdx(), 11) << "a number outside the part is ignored";
  // 0 is not a game of this part either; stepping on from it gives game 1.
  EXPECT_EQ(index.getIdx(0, 1), 1);
  EXPECT_TRUE(logged.contains("not a game of this part"));
  EXPECT_EQ(nextRun().curIdx(), 1) << "the position is not stored";
}

TEST_F(FoodIndexTest, PlayCountsAreGameDatasListItself) {
  FoodIndexVo index;
  // Slot 2 belongs to game 3. The count is set after the index was built, so reading 5 shows that
  // the index keeps no copy.
  GameData::gameCount[2] = 5;
  EXPECT_EQ(index.getGameCount(3), 5);
  // Game 11 would need slot 10, one past the ten that exist.
  EXPECT_EQ(index.getGameCount(11), 0) << "the cartoon has no slot";
  index.setCurIdx(10);
  index.addGameCount();
  EXPECT_EQ(GameData::gameCount[9], 1);
  EXPECT_EQ(reread(GameData::STORE_NAME)["gameCount"][9], 1) << "written at once";
  EXPECT_EQ(nextRun().getGameCount(10), 1);
}

TEST_F(FoodIndexTest, CartoonCountsNothingAndAFullSlotStaysFull) {
  FoodIndexVo index;
  index.setCurIdx(11);
  LogCapture logged;
  index.addGameCount();
  EXPECT_EQ(GameData::gameCount, std::vector<int32_t>(10, 0));
  EXPECT_TRUE(logged.contains("no play count"));
  // One more play would overflow the 32-bit count, so the slot has to stay at its maximum.
  GameData::gameCount[0] = StoreCheck::kMaxInt;
  index.setCurIdx(1);
  index.addGameCount();
  EXPECT_EQ(GameData::gameCount[0], StoreCheck::kMaxInt);
}

// The reward choice: [prize, decoy, decoy] or nothing. Dictionary fill-ups come in the dictionary's order.
TEST_F(FoodIndexTest, RewardChoiceFollowsOwnedWordsAndTheWordToWin) {
  struct Case {
    const char* name;
    int game;
    Words owned;  // won on top of the starting colours
    // The word to win, empty for none; it takes the prize place even when it is owned or belongs
    // to another game.
    std::string unlock;
    Words want;
  };
  const Words cakeFirstFive = {"Milk", "Egg", "Flour", "Sugar", "Strawberry"};
  // The prize is a word of the game not owned yet, while decoys may be owned: the cupcake gives
  // Pink with Red and Blue. Decoys come from the game's own words first, then from the dictionary.
  // Game 1 has only Ice cream, so with Hamburger to win, Ice cream is the first decoy and Sandwich
  // fills up. Nothing is offered once all the game's words are owned and no word is to be won.
  const Case cases[] = {
      {"cupcake on a new install", 2, {}, "", {"Pink", "Red", "Blue"}},
      {"one-word game fills up from the dictionary", 1, {}, "", {"Ice cream", "Hamburger", "Sandwich"}},
      {"pudding", 4, {}, "", {"Pudding", "Hamburger", "Sandwich"}},
      {"cake after its first five", 9, cakeFirstFive, "", {"Lemon", "Milk", "Egg"}},
      {"every word owned", 7, {"Apple", "Pear", "Peach", "Lemon", "Cherry"}, "", {}},
      {"word to win although owned", 7, {"Apple", "Pear", "Peach", "Lemon", "Cherry"}, "Peach",
       {"Peach", "Apple", "Pear"}},
      {"word to win outside the game", 10, {}, "Pudding", {"Pudding", "Hamburger", "Sandwich"}},
      {"fill-up skips the chosen words", 1, {}, "Hamburger", {"Hamburger", "Ice cream", "Sandwich"}},
      {"one-word game owned", 1, {"Ice cream"}, "", {}},
      {"cartoon", 11, {}, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rt::Store::resetForTests();
    // Empties the list the previous case saved, so each case starts from the four colours alone.
    rt::Store::open(FoodIndexVo::STORE_NAME)->clear();
    FoodIndexVo index;
    for (const auto& word : c.owned) index.onWordGot(word);
    index.setCurIdx(c.game);
    GameData::unlockWord = c.unlock;
    EXPECT_EQ(index.getWords(), c.want);
    EXPECT_EQ(index.getOwnedWords().size(), kStartColours.size() + c.owned.size()) << "choosing stores nothing";
  }
}

TEST_F(FoodIndexTest, WonWordIsStoredAtOnceAndOnlyOnce) {
  FoodIndexVo index;
  index.onWordGot("Pink");
  Words owned = kStartColours;
  owned.push_back("Pink");
  EXPECT_EQ(index.getOwnedWords(), owned);
  EXPECT_EQ(index.getOwnedWord(4), "Pink");
  // Positions past the end or below 0 give an empty string.
  EXPECT_EQ(index.getOwnedWord(5), "");
  EXPECT_EQ(index.getOwnedWord(-1), "");
  EXPECT_EQ(reread(FoodIndexVo::STORE_NAME), json({{"version", "2"}, {"ownedWords", owned}}));
  FoodIndexVo later = nextRun();
  later.onWordGot("Red");
  // Red is a starting colour, so nothing is added and the store has nothing to write.
  EXPECT_FALSE(rt::Store::open(FoodIndexVo::STORE_NAME)->dirty()) << "an owned word changes nothing";
  LogCapture logged;
  // Not a food word: it is logged and the list stays as it was.
  later.onWordGot("Lion");
  EXPECT_EQ(later.getOwnedWords(), owned);
  EXPECT_TRUE(logged.contains("Lion"));
}

// The owned-words store, as an earlier run or a damaged file may leave it. The seed is GameData's starting
// words that are food words; a bad value is repaired alone and written at once.
TEST_F(FoodIndexTest, OwnedWordsStoreIsSeededMigratedAndRepaired) {
  struct Case {
    const char* name;
    json record;  // null: no record
    // What GameData owns when the index is built; it matters only where the record is unusable and
    // the list is seeded again.
    Words starting;
    Words want;
  };
  // The version has to be the string 2; the number 2 counts as another version and its words are
  // dropped. In the last case 5 is no string, Lion is no food word and the second Cake is a
  // duplicate, which leaves Cake and Milk.
  const Case cases[] = {
      {"new install", nullptr, kStartColours, kStartColours},
      {"seed keeps the food words in order", nullptr, {"Cat", "Pink", "Red", "Nonsense"}, {"Pink", "Red"}},
      {"older version is reseeded", {{"version", "1"}, {"ownedWords", {"Cake"}}}, kStartColours, kStartColours},
      {"version as a number is reseeded", {{"version", 2}, {"ownedWords", {"Cake"}}}, kStartColours,
       kStartColours},
      {"current words stay", {{"version", "2"}, {"ownedWords", {"Cake", "Milk"}}}, kStartColours, {"Cake", "Milk"}},
      {"words not a list", {{"version", "2"}, {"ownedWords", "Cake"}}, kStartColours, kStartColours},
      {"words missing", {{"version", "2"}}, kStartColours, kStartColours},
      {"bad entries dropped, order kept", {{"version", "2"}, {"ownedWords", {"Cake", 5, "Lion", "Cake", "Milk"}}},
       kStartColours, {"Cake", "Milk"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rt::Store::resetForTests();
    if (c.record.is_null()) {
      // Clearing alone changes only the open store; the flush also removes the record an earlier
      // case left in the file.
      rt::Store::open(FoodIndexVo::STORE_NAME)->clear();
      ASSERT_TRUE(rt::Store::open(FoodIndexVo::STORE_NAME)->flush());
    } else {
      seed(FoodIndexVo::STORE_NAME, c.record);
    }
    // Set before the index is built, as the seeding happens in its constructor.
    GameData::ownedWords = c.starting;
    LogCapture logged;
    FoodIndexVo index;
    EXPECT_EQ(index.getOwnedWords(), c.want);
    // The test never flushes after building the index, so finding the repaired list here means the
    // constructor wrote it.
    EXPECT_EQ(reread(FoodIndexVo::STORE_NAME), json({{"version", "2"}, {"ownedWords", c.want}}));
  }
}
