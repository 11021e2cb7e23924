/*
 * Checks that a singleton facade passes its calls on to whichever index is set, and answers with
 * zero or empty values when none is. A recording index supplies fixed answers and notes each
 * change, so a test can see both directions of the traffic. The last test leaves the facade out:
 * GameData keeps an index pointer of its own and hands won words to it.
 */
#include "vo/GameIndexVo.h"

#include <gtest/gtest.h>

#include "log.h"
#include "vo/GameData.h"

namespace {

// An index that answers from fixed data and records what changed it.
class RecordingIndex : public IIndexVo {
 public:
  // Left and right are worked out from this value, so setting it through the facade shows in both.
  int cur = 3;
  int counted = 0;
  std::vector<std::string> won;
  GameConfig entry{"eat", "EatGame", "swfs/eat", {"Cola", "Pie"}, "食物-喂兔子", ""};
  WordTable words{{"Cola", 4}, {"Pie", 6}};

  int curIdx() const override { return cur; }
  void setCurIdx(int gameNumber) override { cur = gameNumber; }
  int leftIdx() const override { return cur - 1; }
  int rightIdx() const override { return cur + 1; }
  bool hasWords() const override { return true; }
  std::vector<std::string> getWords() const override { return {"Cola", "Pie", "Milk"}; }
  // Mixes both arguments so that a swap would show: (11, 1) gives 111, while (1, 11) would give
  // 21.
  int getIdx(int gameNumber, int step) const override { return gameNumber * 10 + step; }
  // Returns the member itself, whatever the position, so the test can compare addresses.
  const GameConfig& getGameConfig(int position) const override { return entry; }
  int getGameCount(int gameNumber) const override { return gameNumber * 2; }
  void addGameCount() override { ++counted; }
  const WordTable& getAllWords() const override { return words; }
  std::vector<std::string> getOwnedWords() const override { return {"Cola"}; }
  int word2Frame(const std::string& word) const override { return words.frameOf(word); }
  std::string frame2Word(int frame) const override { return words.wordAt(frame); }
  void onWordGot(const std::string& word) override { won.push_back(word); }
  int totalWords() const override { return 2; }
  std::string getOwnedWord(int position) const override { return "Cola"; }
  int coverIdx() const override { return 212; }
  std::vector<std::string> getDefaultWords() const override { return {"Blue", "Yellow"}; }
  std::string type() const override { return "food"; }
};

class GameIndexVoTest : public ::testing::Test {
 protected:
  void SetUp() override { facade.setVo(index); }
  void TearDown() override {
    // The facade outlives the test, so it must not keep this test's index for the next one.
    facade.setVo(nullptr);
    GameData::indexVo.reset();
  }
  GameIndexVo& facade = GameIndexVo::getInstance();
  std::shared_ptr<RecordingIndex> index = std::make_shared<RecordingIndex>();
};

}  // namespace

TEST_F(GameIndexVoTest, ForwardsEveryCallToTheIndexSet) {
  EXPECT_EQ(facade.curIdx(), 3);
  facade.setCurIdx(7);
  EXPECT_EQ(index->cur, 7);
  EXPECT_EQ(facade.leftIdx(), 6);
  EXPECT_EQ(facade.rightIdx(), 8);
  EXPECT_TRUE(facade.hasWords());
  EXPECT_EQ(facade.getWords(), (std::vector<std::string>{"Cola", "Pie", "Milk"}));
  EXPECT_EQ(facade.getIdx(11, 1), 111);
  // Equal addresses prove that the facade hands on the index's own object and not a copy. The word
  // table is checked the same way.
  EXPECT_EQ(&facade.getGameConfig(9), &index->entry);
  EXPECT_EQ(facade.getGameCount(4), 8);
  facade.addGameCount();
  EXPECT_EQ(index->counted, 1);
  EXPECT_EQ(&facade.getAllWords(), &index->words);
  EXPECT_EQ(facade.getOwnedWords(), std::vector<std::string>{"Cola"});
}

TEST_F(GameIndexVoTest, WithoutAnIndexAnswersNeutrallyAndSaysSo) {
  // Undoes the fixture's setVo, leaving the facade with nothing to forward to.
  facade.setVo(nullptr);
  LogCapture logged;
  EXPECT_EQ(facade.curIdx(), 0);
  // The two calls that change something have no answer to check; they just have to return without
  // an index.
  facade.setCurIdx(2);
  facade.addGameCount();
  EXPECT_TRUE(facade.getWords().empty());
  // The result is a reference, so even without an index there has to be an empty config for it to
  // refer to.
  EXPECT_TRUE(facade.getGameConfig(0).view.empty());
  EXPECT_EQ(facade.getAllWords().size(), 0u);
  EXPECT_TRUE(logged.contains("[GameIndexVo] Error: no part index set,getWords"));
}

TEST_F(GameIndexVoTest, GameDataPassesAWonWordToTheCurrentPart) {
  GameData::indexVo = index;
  GameData::onWordGot("Pie");
  EXPECT_EQ(index->won, std::vector<std::string>{"Pie"});
  GameData::indexVo.reset();
  LogCapture logged;
  GameData::onWordGot("Cola");
  // Still one: "Cola" reached no index, and the log line names the word that was lost.
  EXPECT_EQ(index->won.size(), 1u);
  EXPECT_TRUE(logged.contains("Cola"));
}
