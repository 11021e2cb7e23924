#pragma once
#include <string>
#include <vector>

#include "vo/GameConfig.h"
#include "vo/WordTable.h"

// The index of a part (food or animals): its dictionary, its catalogue of eleven games, the carousel's
// display order and current position, the owned words and the play counts. A game number is a game's
// 1-based place in the catalogue; a position is a 0-based place in the display order.
class IIndexVo {
 public:
  virtual ~IIndexVo() = default;

  // The game at the current position; setCurIdx moves the position to a game's place (not stored).
  virtual int curIdx() const = 0;
  virtual void setCurIdx(int gameNumber) = 0;
  // The game one place before / after the current position, wrapping around the display order.
  virtual int leftIdx() const = 0;
  virtual int rightIdx() const = 0;
  virtual bool hasWords() const = 0;
  // After a win: [prize, two other words], or empty when there is nothing to award.
  virtual std::vector<std::string> getWords() const = 0;
  // The game `step` (+1 or -1) places from `gameNumber` in the display order, wrapping at both ends.
  virtual int getIdx(int gameNumber, int step) const = 0;
  // The catalogue entry at a 0-based catalogue position (game number - 1); an empty entry outside it.
  virtual const GameConfig& getGameConfig(int position) const = 0;
  // The completion count of a game (0 for a game the part does not count).
  virtual int getGameCount(int gameNumber) const = 0;
  // One more completion for the game at the current position, stored at once.
  virtual void addGameCount() = 0;
  virtual const WordTable& getAllWords() const = 0;
  // A copy of the owned words, in the order won.
  virtual std::vector<std::string> getOwnedWords() const = 0;
  virtual int word2Frame(const std::string& word) const = 0;
  virtual std::string frame2Word(int frame) const = 0;
  // Appends a word not owned yet to the part's stored list and writes the store at once.
  virtual void onWordGot(const std::string& word) = 0;
  virtual int totalWords() const = 0;
  // The owned word at a 0-based position ("" outside the list).
  virtual std::string getOwnedWord(int position) const = 0;
  virtual int coverIdx() const = 0;
  // The words the review quiz uses when nothing is owned.
  virtual std::vector<std::string> getDefaultWords() const = 0;
  // "food" or "animal".
  virtual std::string type() const = 0;
};
