#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/ExNumber.h"
#include "runtime/display/DisplayContainer.h"
#include "runtime/display/Stage.h"
#include "runtime/store/Store.h"
#include "vo/IIndexVo.h"
#include "vo/WordTable.h"

// The app's game record (static members only): the stage and the shell's shared layers, the current part's
// index, the coins, the display language, the word the current game awards and the word-card frame table.
//
// init() reads the store "quillmere_english_food" once; afterwards the members are the truth and each change
// is written back at once by saveMoney / updateGameCount. A store without "version" is created with the
// defaults; another version than "2" keeps words and counts but sets the coins to 0. Every key is checked
// for its type and range (StoreCheck): a bad key is reset alone and the record written at once.
class GameData {
 public:
  static constexpr const char* STORE_NAME = "quillmere_english_food";
  static constexpr const char* VERSION = "2";
  static constexpr int LANG_EN = 1;
  static constexpr int LANG_ZH = 2;
  static constexpr int totalWords = 96;
  static constexpr int COVER = 212;
  static constexpr size_t kFoodGames = 10;  // food games that count completions (the cartoon does not)

  static inline std::shared_ptr<rt::Stage> stage;
  static inline std::shared_ptr<rt::DisplayContainer> popupContainer;
  static inline std::shared_ptr<rt::DisplayContainer> topContainer;
  static inline std::shared_ptr<IIndexVo> indexVo;
  static inline ExNumber money{0};
  static inline int lang = LANG_EN;
  static inline std::string unlockWord;
  static inline std::vector<std::string> ownedWords;
  static inline std::vector<int32_t> gameCount = std::vector<int32_t>(kFoodGames, 0);
  static const WordTable WORDS;

  // The words of a new store.
  static std::vector<std::string> defaultOwnedWords();

  // Stores the stage, reads (and if needed creates, migrates or repairs) the store, sets money, gameCount,
  // ownedWords and lang.
  static void init(std::shared_ptr<rt::Stage> stage);
  // Writes money's value under "money", at once.
  static void saveMoney();
  // Adds `coins` to money and writes the new balance together with `claim` (the record that says what was
  // paid: a login day, a task's coin) in one transaction, so a kill leaves both or neither written and a
  // coin is never lost nor paid twice. Then money broadcasts its change. False when the write failed (the
  // records stay changed in memory and are written by a later flush).
  static bool payCoins(int coins, const std::shared_ptr<rt::Store>& claim);
  // Writes a copy of gameCount under "gameCount", at once.
  static void updateGameCount();
  // onWordGot of indexVo (logged and ignored when no part is current).
  static void onWordGot(const std::string& word);

  // The display language for a system language text: 2 when its lower case contains "zh-cn", else 1.
  static int langFor(const std::string& systemLanguage);

 private:
  static void readStore(rt::Store& store);
};
