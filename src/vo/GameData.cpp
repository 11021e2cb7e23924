#include "vo/GameData.h"

#include <algorithm>
#include <cctype>

#include "core/StoreCheck.h"
#include "log.h"
#include "runtime/system/System.h"

namespace {

constexpr const char* kVersion = "version";
constexpr const char* kOwnedWords = "ownedWords";
constexpr const char* kGameCount = "gameCount";
constexpr const char* kMoney = "money";
constexpr const char* kChineseMainland = "zh-cn";

}  // namespace

// Frames run in groups of ten by kind; "Shrimp" here is the sea animal's card (the food part keeps its own).
const WordTable GameData::WORDS = {
    {"Hamburger", 1}, {"Sandwich", 2}, {"French Frie", 3}, {"Cola", 4}, {"Pie", 6},
    {"Milk", 11}, {"Egg", 12}, {"Flour", 13}, {"Sugar", 14}, {"Strawberry", 15}, {"Kiwi", 16}, {"Mango", 17},
    {"Dragon Fruit", 18},
    {"Green Pepper", 21}, {"Pineapple", 22}, {"Salami", 23}, {"Onion", 24}, {"Mushroom", 25},
    {"Apple", 31}, {"Pear", 33}, {"Peach", 34}, {"Lemon", 35}, {"Cherry", 36},
    {"Red", 41}, {"Blue", 42}, {"Yellow", 43}, {"Pink", 44}, {"Purple", 45}, {"Green", 46}, {"Orange", 47},
    {"Black", 48},
    {"Bread", 51}, {"Cake", 52}, {"Chocolate", 53}, {"Candy", 54}, {"Donut", 55},
    {"Ice cream", 61}, {"Pudding", 62},
    {"Peanut", 71}, {"Potato", 72}, {"Carrot", 73},
    {"Lion", 101}, {"Tiger", 102}, {"Bear", 103}, {"Cat", 104}, {"Sheep", 105}, {"Cow", 106},
    {"Bird", 111}, {"Elephant", 112}, {"Koala", 113}, {"Monkey", 114}, {"Horse", 115}, {"Squirrel", 116},
    {"Leopard", 121}, {"Parrot", 122}, {"Penguin", 123}, {"Mouse", 124}, {"Seal", 125}, {"Dolphin", 126},
    {"Ostrich", 127}, {"Kangaroo", 128},
    {"Fox", 131}, {"Owl", 132}, {"Rabbit", 133}, {"Giraffe", 134}, {"Panda", 135}, {"Zebra", 136}, {"Wolf", 137},
    {"Deer", 138},
    {"Chicken", 141}, {"Duck", 142}, {"Turtle", 143}, {"Dinosaur", 144},
    {"Crab", 151}, {"Clam", 152}, {"Fish", 153}, {"Conch", 154}, {"Jellyfish", 155}, {"Shrimp", 156},
    {"Crocodile", 161}, {"Bat", 162},
    {"Unicorn", 171}, {"Peacock", 172},
    {"Octopus", 181}, {"Bee", 182}, {"Dog", 183}, {"Pig", 184}, {"Hippo", 185}, {"Lizard", 186},
};

std::vector<std::string> GameData::defaultOwnedWords() { return {"Red", "Blue", "Yellow", "Black"}; }

void GameData::init(std::shared_ptr<rt::Stage> stageIn) {
  stage = std::move(stageIn);
  readStore(*rt::Store::open(STORE_NAME));
  lang = langFor(rt::System::language());
}

void GameData::readStore(rt::Store& store) {
  bool write = false;
  if (!store.has(kVersion)) {
    store.clear();
    store.set(kVersion, VERSION);
    store.set(kOwnedWords, defaultOwnedWords());
    store.set(kGameCount, std::vector<int32_t>(kFoodGames, 0));
    store.set(kMoney, 0);
    write = true;
  } else if (store.get(kVersion) != VERSION) {
    store.set(kMoney, 0);
    store.set(kVersion, VERSION);
    write = true;
  }
  StoreCheck check(store);
  money = ExNumber(check.integer(kMoney, 0));
  gameCount = check.integerList(kGameCount, kFoodGames);
  ownedWords = check.textList(kOwnedWords, defaultOwnedWords(),
                              [](const std::string& word) { return WORDS.contains(word); });
  if (write || check.repaired()) store.flush();
}

void GameData::saveMoney() {
  auto store = rt::Store::open(STORE_NAME);
  store->set(kMoney, money.getValue());
  store->flush();
}

bool GameData::payCoins(int coins, const std::shared_ptr<rt::Store>& claim) {
  auto store = rt::Store::open(STORE_NAME);
  store->set(kMoney, money.getValue() + coins);
  bool written = rt::Store::flushTogether({claim, store});
  money.add(coins);
  return written;
}

void GameData::updateGameCount() {
  auto store = rt::Store::open(STORE_NAME);
  store->set(kGameCount, gameCount);
  store->flush();
}

void GameData::onWordGot(const std::string& word) {
  if (!indexVo) {
    logWarning("GameData", "Error: a word was won with no part index set", word);
    return;
  }
  indexVo->onWordGot(word);
}

int GameData::langFor(const std::string& language) {
  std::string lower = language;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find(kChineseMainland) != std::string::npos ? LANG_ZH : LANG_EN;
}
