/*
 * Pins frames and sizes of the food, animal and whole word tables. A word is looked up with
 * frameOf() and a frame with wordAt(), and a final pass over cards() checks that no frame of the
 * whole list is used twice.
 */
#include "vo/WordTable.h"

#include <gtest/gtest.h>

#include <set>

#include "abc_animals/vo/AnimalIndexVo.h"
#include "abc_food/vo/FoodIndexVo.h"
#include "vo/GameData.h"

// The three tables derived from the one word list keep the rows that the app relies on.
TEST(DerivedWordTables, KeepTheFixedRowsOfEachPartAndOfTheWholeList) {
  struct Row {
    const char* table;
    const WordTable* words;
    const char* word;
    int frame;
  };
  // Frame 0 is the answer for a word the table lacks, as with Lion among the foods. Shrimp is in
  // both parts under different frames, 26 and 156, and the whole list takes 156.
  const Row rows[] = {
      {"food", &FoodIndexVo::WORDS, "Shrimp", 26},        {"food", &FoodIndexVo::WORDS, "Hamburger", 1},
      {"food", &FoodIndexVo::WORDS, "French Frie", 3},    {"food", &FoodIndexVo::WORDS, "Ice cream", 61},
      {"food", &FoodIndexVo::WORDS, "Carrot", 73},        {"food", &FoodIndexVo::WORDS, "Lion", 0},
      {"animal", &AnimalIndexVo::WORDS, "Shrimp", 156},   {"animal", &AnimalIndexVo::WORDS, "Lion", 101},
      {"animal", &AnimalIndexVo::WORDS, "Lizard", 186},   {"animal", &AnimalIndexVo::WORDS, "Apple", 0},
      {"WORDS", &GameData::WORDS, "Shrimp", 156},         {"WORDS", &GameData::WORDS, "Hamburger", 1},
      {"WORDS", &GameData::WORDS, "Peacock", 172},        {"WORDS", &GameData::WORDS, "Black", 48},
  };
  for (const Row& r : rows) EXPECT_EQ(r.words->frameOf(r.word), r.frame) << r.table << " " << r.word;
  EXPECT_EQ(FoodIndexVo::WORDS.size(), 42u);
  EXPECT_EQ(AnimalIndexVo::WORDS.size(), 48u);
  // 42 + 48 = 90 rows, less one for the shared shrimp, gives 89.
  EXPECT_EQ(GameData::WORDS.size(), 89u) << "both parts, the shrimp once";
  EXPECT_EQ(GameData::WORDS.wordAt(26), "") << "the food shrimp's card is the food part's own";
  std::set<int> frames;
  for (const auto& card : GameData::WORDS.cards()) EXPECT_TRUE(frames.insert(card.frame).second) << card.frame;
}
