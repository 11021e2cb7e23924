#pragma once
#include <memory>
#include <string>
#include <vector>

#include "vo/IIndexVo.h"

// Forwards, unchanged, to the index of the part the child entered (setVo, called by the selection view).
// Before any index is set every call is written to the debug log and answers a neutral value (0, false, an
// empty list or entry) instead of failing.
class GameIndexVo {
 public:
  static GameIndexVo& getInstance();

  void setVo(std::shared_ptr<IIndexVo> index) { vo_ = std::move(index); }
  const std::shared_ptr<IIndexVo>& vo() const { return vo_; }

  int curIdx() const;
  void setCurIdx(int gameNumber);
  int leftIdx() const;
  int rightIdx() const;
  bool hasWords() const;
  std::vector<std::string> getWords() const;
  int getIdx(int gameNumber, int step) const;
  const GameConfig& getGameConfig(int position) const;
  int getGameCount(int gameNumber) const;
  void addGameCount();
  const WordTable& getAllWords() const;
  std::vector<std::string> getOwnedWords() const;

 private:
  // The index, or null after logging that `what` was asked before a part was entered.
  IIndexVo* target(const char* what) const;

  std::shared_ptr<IIndexVo> vo_;
};
