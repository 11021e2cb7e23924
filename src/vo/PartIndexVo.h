#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/store/Store.h"
#include "vo/IIndexVo.h"

// What the food and the animal index share: the carousel position over a display order, the catalogue, the
// dictionary lookups, the reward choice and the owned words kept in the part's own store. A subclass gives
// its data (Catalogue), opens its owned-words store with openOwnedWords() and keeps the play counts.
//
// The owned-words store holds {"version": "2", "ownedWords": [...]}. Without "version" "2" it is reset to
// the subclass's seed and written at once. With "2", an "ownedWords" that is not a list becomes the seed;
// entries that are not words of the dictionary, or repeat an earlier one, are dropped (the rest keep their
// order); either repair is logged and written at once.
class PartIndexVo : public IIndexVo {
 public:
  static constexpr int TOTAL = 11;
  static constexpr const char* OWNED_VERSION = "2";

  // Position 0 of the display order.
  int curIdx() const override;
  // Moves to the game's position; a game number that is not in the display order is logged and ignored.
  void setCurIdx(int gameNumber) override;
  int leftIdx() const override;
  int rightIdx() const override;
  bool hasWords() const override { return true; }
  // The prize is unlockWord of GameData when set (owned or not, in the game's words or not), else the first
  // of the current game's words that is not owned; none gives an empty list. The prize is followed by the
  // game's other words in award order, then by dictionary words not chosen yet in the dictionary's written
  // order (the frame order of its table), until three are chosen.
  std::vector<std::string> getWords() const override;
  // The game `step` places from `gameNumber` in the display order, wrapping both ways; a game number that is
  // not in the display order is logged and answers the game at position 0.
  int getIdx(int gameNumber, int step) const override;
  const GameConfig& getGameConfig(int position) const override;
  const WordTable& getAllWords() const override { return words_; }
  std::vector<std::string> getOwnedWords() const override { return owned_; }
  // 0 and "" outside the dictionary.
  int word2Frame(const std::string& word) const override { return words_.frameOf(word); }
  std::string frame2Word(int frame) const override { return words_.wordAt(frame); }
  // Appends a dictionary word not owned yet and writes the store at once; an owned word changes nothing, a
  // word outside the dictionary is logged and ignored.
  void onWordGot(const std::string& word) override;
  int totalWords() const override { return static_cast<int>(words_.size()); }
  std::string getOwnedWord(int position) const override;
  int coverIdx() const override { return coverIdx_; }
  std::vector<std::string> getDefaultWords() const override { return defaultWords_; }
  std::string type() const override { return type_; }

  // The catalogue's length (11).
  int totalItems() const { return static_cast<int>(config_.size()); }
  // Game numbers by carousel position.
  const std::vector<int>& realIdxs() const { return realIdxs_; }

 protected:
  struct Catalogue {
    std::string type;
    const WordTable& words;
    std::vector<GameConfig> config;
    std::vector<int> realIdxs;
    int coverIdx;
    std::vector<std::string> defaultWords;
  };

  explicit PartIndexVo(Catalogue catalogue);

  // Adds one play to a count slot, holding at the largest stored count instead of overflowing.
  static void countOne(int32_t& slot);

  // Opens the owned-words store (reset to `seed` or repaired as the class comment says) and copies the
  // owned words into memory.
  void openOwnedWords(const std::string& storeName, const std::vector<std::string>& seed);

 private:
  // The position of a game in the display order, or -1.
  int positionOf(int gameNumber) const;
  int gameAt(int position) const;

  std::string type_;
  const WordTable& words_;
  std::vector<GameConfig> config_;
  std::vector<int> realIdxs_;
  int coverIdx_;
  std::vector<std::string> defaultWords_;
  int curPosition_ = 0;
  std::shared_ptr<rt::Store> ownedStore_;
  std::vector<std::string> owned_;
};
