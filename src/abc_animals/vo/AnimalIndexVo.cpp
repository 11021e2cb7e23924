/*
 * Feeds the animal part's fixed catalogue, display order and word table to the shared index base,
 * and keeps the play counts in a store of their own. The constructor loads and repairs the counts
 * once; afterwards gameCount_ is the working copy, read by getGameCount() and written back whole
 * by addGameCount().
 */
#include "abc_animals/vo/AnimalIndexVo.h"

#include "core/StoreCheck.h"
#include "log.h"

namespace {

constexpr const char* kVersion = "version";
constexpr const char* kGameCount = "gameCount";

// Game number = position + 1.
std::vector<GameConfig> catalogue() {
  // Append new games at the end and add their number to displayOrder(). Inserting one earlier
  // would renumber those after it, so saved counts and the display order would point at other
  // games.
  return {
      {"feed", "FeedGame", "swfs/feedAnimal", {"Cow", "Sheep", "Cat", "Bear", "Tiger", "Lion"}, "动物-喂食", ""},
      {"pinjianying", "PinJianYing", "swfs/pinjianying", {"Bird", "Elephant", "Koala", "Monkey", "Horse", "Squirrel"},
       "动物-拼剪影", ""},
      {"fanpai", "FanPai", "swfs/fanpai", {"Lizard", "Pig", "Hippo", "Dog", "Octopus", "Bee"}, "动物-翻牌", ""},
      {"Bat", "LineBat", "swfs/linebat", {"Bat"}, "动物-连线-蝙蝠", ""},
      {"Crocodile", "LineCrocodile", "swfs/linecrocodile", {"Crocodile"}, "动物-连线-鳄鱼", ""},
      {"paint2", "ColorUnicorn", "swfs/color", {"Unicorn"}, "动物-涂色-独角兽", ""},
      {"paint2", "ColorPeaCock", "swfs/color", {"Peacock"}, "动物-涂色-孔雀", ""},
      {"pickone", "PickOne", "swfs/pickone",
       {"Leopard", "Parrot", "Penguin", "Mouse", "Seal", "Dolphin", "Ostrich", "Kangaroo"}, "动物-2选1", ""},
      {"pinjianying2", "PinJianYing2", "swfs/pinjianying2", {"Crab", "Clam", "Fish", "Conch", "Jellyfish", "Shrimp"},
       "动物-拼剪影-海洋", ""},
      {"fudan", "FuDan", "swfs/fudan", {"Chicken", "Duck", "Turtle", "Dinosaur"}, "动物-孵蛋", ""},
      {"zhuomicang", "HideAndSeek", "swfs/seek", {"Owl", "Rabbit", "Wolf", "Fox", "Zebra", "Deer", "Panda", "Giraffe"},
       "动物-捉迷藏", ""},
  };
}

// The tracing games sit next to the first feeding game; the peacock closes the ring.
std::vector<int> displayOrder() { return {1, 4, 2, 3, 6, 8, 5, 9, 10, 11, 7}; }

}  // namespace

// The animal cards of the one word list (assets-src/main/words.tsv).
const WordTable AnimalIndexVo::WORDS = WordTable::ofPart("animal");

std::shared_ptr<AnimalIndexVo> AnimalIndexVo::getInstance() {
  static std::shared_ptr<AnimalIndexVo> instance = std::make_shared<AnimalIndexVo>();
  return instance;
}

AnimalIndexVo::AnimalIndexVo()
    : PartIndexVo({"animal", WORDS, catalogue(), displayOrder(), COVER, {"Dog", "Cat"}}) {
  openCounts();
  openOwnedWords(STORE_NAME, {});
}

void AnimalIndexVo::openCounts() {
  countStore_ = rt::Store::open(COUNT_STORE_NAME);
  rt::Store& store = *countStore_;
  // A store without a version also differs from COUNT_VERSION, so first use and outdated data take
  // the same reset. Raising the version therefore discards the players' counts.
  if (store.get(kVersion) != COUNT_VERSION) {
    store.clear();
    store.set(kVersion, COUNT_VERSION);
    store.set(kGameCount, std::vector<int32_t>(kCountSlots, 0));
    store.flush();
  }
  StoreCheck check(store);
  // The list always comes back with 28 slots, so indexes 0 to 10 exist for the eleven games
  // whatever was stored.
  gameCount_ = check.integerList(kGameCount, kCountSlots);
  check.finish();
}

int AnimalIndexVo::getGameCount(int gameNumber) const {
  // Game numbers start at 1 and slots at 0: game 11 reads slot 10.
  if (gameNumber < 1 || gameNumber > totalItems()) return 0;
  return gameCount_[static_cast<size_t>(gameNumber - 1)];
}

void AnimalIndexVo::addGameCount() {
  int game = curIdx();
  // Without this test a current index of 0 would become slot -1, a huge value once cast to size_t.
  if (game < 1 || game > totalItems()) {
    logWarning(*this, "Error: no play count for game", game);
    return;
  }
  countOne(gameCount_[static_cast<size_t>(game - 1)]);
  countStore_->set(kGameCount, gameCount_);
  countStore_->flush();
}
