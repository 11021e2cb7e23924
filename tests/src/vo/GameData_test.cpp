/*
 * Checks how the saved coins, owned words and play counts are loaded, repaired and written back,
 * and how the display language and the card table answer. The store tests seed a record, run init
 * and compare both the static fields and what is then on disk. An older version costs the coins
 * alone, and a value that does not fit is replaced without touching its neighbours. GameData is
 * static, so the fixture and the language test put back what they change.
 */
#include "vo/GameData.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "log.h"
#include "runtime/app/RunOptions.h"
#include "runtime/system/System.h"
#include "tests/src/vo/StoreFixture.h"

using nlohmann::json;

namespace {

// Also the words a new player owns, as the first-run test shows, so a reset word list equals this
// one.
const json kColours = {"Red", "Blue", "Yellow", "Black"};
const json kZeros = json(std::vector<int>(10, 0));
const json kCounts = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// Builds the whole stored object, so comparing against it also catches a stray or missing key.
json record(json version, json money, json words = kColours, json counts = kCounts) {
  return {{"version", version}, {"money", money}, {"ownedWords", words}, {"gameCount", counts}};
}

}  // namespace

class GameDataStore : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    // Static fields outlive a test, so leftovers of the previous one are dropped before init runs.
    GameData::unlockWord.clear();
    GameData::indexVo.reset();
  }
  void init() { GameData::init(nullptr); }
  json stored() { return reread(GameData::STORE_NAME); }
  std::vector<int32_t> counts(const json& list) { return list.get<std::vector<int32_t>>(); }
};

TEST_F(GameDataStore, FirstRunCreatesAndWritesTheDefaults) {
  init();
  EXPECT_EQ(GameData::money.getValue(), 0);
  EXPECT_EQ(GameData::ownedWords, GameData::defaultOwnedWords());
  EXPECT_EQ(GameData::gameCount, std::vector<int32_t>(10, 0));
  EXPECT_EQ(stored(), record("2", 0, kColours, kZeros));
}

TEST_F(GameDataStore, OlderVersionLosesTheCoinsAndKeepsWordsAndCounts) {
  seed(GameData::STORE_NAME, record("1", 250, {"Pink", "Cat"}));
  init();
  EXPECT_EQ(GameData::money.getValue(), 0);
  EXPECT_EQ(GameData::ownedWords, (std::vector<std::string>{"Pink", "Cat"}));
  EXPECT_EQ(GameData::gameCount, counts(kCounts));
  EXPECT_EQ(stored(), record("2", 0, {"Pink", "Cat"}));
}

TEST_F(GameDataStore, CurrentVersionIsReadAsItIs) {
  seed(GameData::STORE_NAME, record("2", 250));
  init();
  EXPECT_EQ(GameData::money.getValue(), 250);
  EXPECT_EQ(GameData::gameCount, counts(kCounts));
  // A sound record of the current version gives init nothing to repair, so nothing may be waiting
  // to be written.
  EXPECT_FALSE(rt::Store::open(GameData::STORE_NAME)->dirty());
}

// One bad key is reset alone and written at once; the coins, cards and counts of the other keys stay.
TEST_F(GameDataStore, ValueThatDoesNotFitIsResetAloneAndWritten) {
  struct Case {
    const char* name;
    json money, words, counts;
    int32_t wantMoney;
    json wantWords, wantCounts;
  };
  const json counts12 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  // Lists are repaired item by item. In the counts, "two" and -1 turn to 0 in their own places, a
  // short list is filled with zeros to ten and a long one is cut to ten. In the words, 7, null and
  // the unknown "Nonsense" are dropped and the second "Red" goes as a duplicate, leaving Red and
  // Pink. 1e12 is too large for the 32-bit coin value.
  const Case cases[] = {
      {"money a text", "lots", kColours, kCounts, 0, kColours, kCounts},
      {"money negative", -5, kColours, kCounts, 0, kColours, kCounts},
      {"money too large", 1e12, kColours, kCounts, 0, kColours, kCounts},
      {"money missing", nullptr, kColours, kCounts, 0, kColours, kCounts},
      {"counts not a list", 250, kColours, "x", 250, kColours, kZeros},
      {"a count that does not fit", 250, kColours, {1, "two", 3, -1, 5, 6, 7, 8, 9, 10}, 250, kColours,
       {1, 0, 3, 0, 5, 6, 7, 8, 9, 10}},
      {"counts too short", 250, kColours, {4, 5}, 250, kColours, {4, 5, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"counts too long", 250, kColours, counts12, 250, kColours, kCounts},
      {"words not a list", 250, 5, kCounts, 250, kColours, kCounts},
      {"bad words in the list", 250, {"Red", 7, "Nonsense", "Pink", "Red", nullptr}, kCounts, 250, {"Red", "Pink"},
       kCounts},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json seeded = record("2", c.money, c.words, c.counts);
    // A null amount in the table means that the key is absent, not that it holds null.
    if (c.money.is_null()) seeded.erase("money");
    seed(GameData::STORE_NAME, seeded);
    LogCapture logged;
    init();
    EXPECT_EQ(GameData::money.getValue(), c.wantMoney);
    EXPECT_EQ(json(GameData::ownedWords), c.wantWords);
    EXPECT_EQ(json(GameData::gameCount), c.wantCounts);
    EXPECT_EQ(stored(), record("2", c.wantMoney, c.wantWords, c.wantCounts));
    EXPECT_TRUE(logged.contains(GameData::STORE_NAME)) << "the repair names the store";
  }
}

TEST_F(GameDataStore, FractionalCoinsAreTruncated) {
  // A fraction is still a usable number, so it is cut to 12 instead of being reset to 0 like a
  // text.
  seed(GameData::STORE_NAME, record("2", 12.7));
  init();
  EXPECT_EQ(GameData::money.getValue(), 12);
}

TEST_F(GameDataStore, SavedCoinsAndCountsAreWrittenAtOnce) {
  init();
  // add changes the value in memory; saveMoney is what writes it. The counts work the same way
  // with updateGameCount.
  GameData::money.add(30);
  GameData::saveMoney();
  GameData::gameCount[3] = 2;
  GameData::updateGameCount();
  json on = stored();
  EXPECT_EQ(on["money"], 30);
  EXPECT_EQ(on["gameCount"], json({0, 0, 0, 2, 0, 0, 0, 0, 0, 0}));
}

TEST(GameDataLang, MainlandChineseGivesTwoAndEverythingElseOne) {
  // Letter case and a charset suffix make no difference, but the region does: plain "zh" and
  // "zh-TW" both give 1.
  const std::pair<const char*, int> cases[] = {
      {"zh-CN", 2}, {"ZH-cn", 2}, {"zh-CN.UTF-8", 2}, {"zh-TW", 1}, {"zh", 1}, {"en-US", 1}, {"", 1},
  };
  for (auto [language, want] : cases) EXPECT_EQ(GameData::langFor(language), want) << language;
}

TEST_F(GameDataStore, LanguageComesFromTheSystemLocaleUnlessLangIsGiven) {
  struct Case {
    const char* systemLocales;  // as SDL reports them, first preferred
    const char* langFlag;       // --lang, "" when not given
    int want;
  };
  // Only the first system locale counts, so "zh_TW,zh_CN" gives 1 although the second would give
  // 2. The flag wins over the system in both directions.
  const Case cases[] = {
      {"zh_CN", "", 2}, {"en_US", "", 1}, {"zh_TW,zh_CN", "", 1},
      {"zh_CN", "en", 1}, {"en_US", "zh-CN", 2},
  };
  for (const Case& c : cases) {
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, c.systemLocales);
    rt::RunOptions options;
    std::vector<std::string> args;
    // Without a flag the argument list stays empty, so the option is absent rather than given an
    // empty value.
    if (*c.langFlag) args = {"--lang", c.langFlag};
    ASSERT_TRUE(options.parse(args).ok);
    rt::System::setLanguage(options.lang);  // what the runner does with the flag
    init();
    EXPECT_EQ(GameData::lang, c.want) << c.systemLocales << " --lang " << c.langFlag;
  }
  // The hint and the language belong to the whole process and would leak into later tests.
  SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, nullptr);
  rt::System::setLanguage("");
}

TEST(GameDataWords, TableHoldsEveryCardWithItsFrame) {
  // The 89 words are spread over higher frame numbers, with gaps: frame 5 has no word and answers
  // with an empty text. Lookup is case-sensitive, and an unknown word gives frame 0.
  EXPECT_EQ(GameData::WORDS.size(), 89u);
  EXPECT_EQ(GameData::WORDS.frameOf("French Frie"), 3);
  EXPECT_EQ(GameData::WORDS.frameOf("Ice cream"), 61);
  EXPECT_EQ(GameData::WORDS.frameOf("Shrimp"), 156);
  EXPECT_EQ(GameData::WORDS.wordAt(186), "Lizard");
  EXPECT_EQ(GameData::WORDS.frameOf("ice cream"), 0);
  EXPECT_EQ(GameData::WORDS.wordAt(5), "");
}
