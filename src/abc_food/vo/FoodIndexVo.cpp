/*
 * Supplies PartIndexVo with the food part's words, games and order, and keeps its play counts. The
 * constructor hands the tables to the base, then opens the owned words with a seed filtered from
 * GameData. The counts live in GameData::gameCount, and both count methods check the game number
 * against that list's size before they index it.
 */
#include "abc_food/vo/FoodIndexVo.h"

#include "log.h"
#include "vo/GameData.h"

namespace {

// Shared by both "color" entries, so a change here reaches both games.
const std::vector<std::string> kColours = {"Red", "Blue", "Yellow", "Pink", "Purple", "Green", "Orange", "Black"};

// The music id entries 1 and 9 carry; nothing plays it from here.
constexpr const char* kGameMusic = "sd_bg_game1";

// Game number = position + 1. The cartoon (11) has no game class and no package: its card opens the player.
std::vector<GameConfig> catalogue() {
  // Position matters beyond the display: the game number also picks the slot in
  // GameData::gameCount, so a new entry in the middle would hand later games their neighbours'
  // counts.
  return {
      {"line", "LineIceCream", "swfs/line", {"Ice cream"}, "食物-画线-冰淇凌", kGameMusic},
      {"color", "ColorCake", "swfs/color", kColours, "食物-涂色-纸杯蛋糕", ""},
      {"harvest", "HarvestGame", "swfs/harvest", {"Peanut", "Potato", "Carrot", "Onion"}, "食物-丰收", ""},
      {"line", "LinePudding", "swfs/line", {"Pudding"}, "食物-画线-布丁", ""},
      {"find", "HideAndSeek", "swfs/find", {"Bread", "Cake", "Chocolate", "Candy", "Donut"}, "食物-找你妹", ""},
      {"color", "ColorBoLuo", "swfs/color", kColours, "食物-涂色-菠萝", ""},
      {"fruit", "FruitGame", "swfs/fruit", {"Apple", "Pear", "Peach", "Lemon", "Cherry"}, "食物-水果", ""},
      {"pizza", "PizzaGame", "swfs/pizza", {"Green Pepper", "Pineapple", "Salami", "Onion", "Mushroom", "Shrimp"},
       "食物-pizza", ""},
      {"cake", "CakeGame", "swfs/cake",
       {"Milk", "Egg", "Flour", "Sugar", "Strawberry", "Lemon", "Cherry", "Mango", "Kiwi", "Dragon Fruit"},
       "食物-蛋糕", kGameMusic},
      {"eat", "EatGame", "swfs/eat", {"Hamburger", "Sandwich", "French Frie", "Cola", "Ice cream", "Pie"},
       "食物-喂兔子", ""},
      {"movie", "", "", {}, "", ""},
  };
}

// Holds game numbers, which start at 1, not positions in the catalogue.
std::vector<int> displayOrder() { return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}; }

}  // namespace

// The food cards of the one word list (assets-src/main/words.tsv); "Shrimp" is the pizza topping's card
// here (26), not the sea animal's.
const WordTable FoodIndexVo::WORDS = WordTable::ofPart("food");

std::shared_ptr<FoodIndexVo> FoodIndexVo::getInstance() {
  static std::shared_ptr<FoodIndexVo> instance = std::make_shared<FoodIndexVo>();
  return instance;
}

FoodIndexVo::FoodIndexVo()
    : PartIndexVo({"food", WORDS, catalogue(), displayOrder(), COVER, {"Blue", "Yellow"}}) {
  std::vector<std::string> seed;
  for (const auto& word : GameData::ownedWords) {
    // Keeps only words of this part: of an owned food word, an animal and another food word, the
    // first and third remain, in that order.
    if (WORDS.contains(word)) seed.push_back(word);
  }
  openOwnedWords(STORE_NAME, seed);
}

int FoodIndexVo::getGameCount(int gameNumber) const {
  // With 10 slots, game 10 reads index 9, while 0 and 11 give 0.
  if (gameNumber < 1 || gameNumber > static_cast<int>(GameData::gameCount.size())) return 0;
  return GameData::gameCount[static_cast<size_t>(gameNumber - 1)];
}

void FoodIndexVo::addGameCount() {
  int game = curIdx();
  if (game < 1 || game > static_cast<int>(GameData::gameCount.size())) {
    logWarning(*this, "Error: no play count for game", game);
    return;
  }
  countOne(GameData::gameCount[static_cast<size_t>(game - 1)]);
  // Must follow the increment, so that the list written holds the new count: for game 3 that is
  // index 2.
  GameData::updateGameCount();
}
