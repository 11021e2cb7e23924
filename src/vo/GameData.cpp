/*
 * Keeps the player's words, game counts and coins in memory, backed by one store. init() loads
 * them through readStore(), which settles the version first and then checks each value. The save
 * methods write what is in memory, so calling them before init() would overwrite stored values
 * with unloaded ones.
 */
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

// Every card of the one word list (assets-src/main/words.tsv); "Shrimp" here is the sea animal's card (156),
// the food part keeps its own.
const WordTable GameData::WORDS = WordTable::allCards();

std::vector<std::string> GameData::defaultOwnedWords() { return {"Red", "Blue", "Yellow", "Black"}; }

void GameData::init(std::shared_ptr<rt::Stage> stageIn) {
  stage = std::move(stageIn);
  readStore(*rt::Store::open(STORE_NAME));
  lang = langFor(rt::System::language());
}

void GameData::readStore(rt::Store& store) {
  bool write = false;
  if (!store.has(kVersion)) {
    // A store without a version counts as new: whatever else it holds is wiped before the defaults
    // go in.
    store.clear();
    store.set(kVersion, VERSION);
    store.set(kOwnedWords, defaultOwnedWords());
    store.set(kGameCount, std::vector<int32_t>(kFoodGames, 0));
    store.set(kMoney, 0);
    write = true;
  } else if (store.get(kVersion) != VERSION) {
    // Another version resets only the coins; words and game counts go on to the checks below.
    store.set(kMoney, 0);
    store.set(kVersion, VERSION);
    write = true;
  }
  // Runs after the version step, so the checks see the values just set.
  StoreCheck check(store);
  money = ExNumber(check.integer(kMoney, 0));
  gameCount = check.integerList(kGameCount, kFoodGames);
  ownedWords = check.textList(kOwnedWords, defaultOwnedWords(),
                              [](const std::string& word) { return WORDS.contains(word); });
  // Nothing is flushed when the store was current and needed no repair.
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
  // The claim and the raised sum are flushed in one call. With 40 coins and 5 paid, the store gets
  // 45 first; money then becomes 45 too, whatever the flush returned.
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
  // Without a part index the word is logged and goes no further.
  if (!indexVo) {
    logWarning("GameData", "Error: a word was won with no part index set", word);
    return;
  }
  indexVo->onWordGot(word);
}

int GameData::langFor(const std::string& language) {
  std::string lower = language;
  // Taking unsigned char matters: tolower is undefined for negative char values.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // Matches anywhere in the lowered text, so "zh-CN" gives LANG_ZH while "zh-TW" gives LANG_EN.
  return lower.find(kChineseMainland) != std::string::npos ? LANG_ZH : LANG_EN;
}
