/*
 * Hands each question about the current part to the index given to setVo, so callers need not know
 * which part is open. Each method first asks target() for the index; when that is null, a warning
 * is logged and the method answers a neutral value or changes nothing. A 0 from curIdx is then no
 * game, since game numbers start at 1.
 */
#include "vo/GameIndexVo.h"

#include "log.h"

namespace {

// Returned by reference when no index is set, so they need static lifetime; a temporary in their
// place would leave the caller a dangling reference.
const GameConfig kNoConfig{};
const WordTable kNoWords{};

}  // namespace

// Built on the first call and shared from then on, so an index set through one caller is seen by
// the others.
GameIndexVo& GameIndexVo::getInstance() {
  static GameIndexVo instance;
  return instance;
}

// The pointer is borrowed from vo_, so use it within the call and do not keep it across a setVo.
IIndexVo* GameIndexVo::target(const char* what) const {
  if (!vo_) logWarning(*this, "Error: no part index set", what);
  return vo_.get();
}

int GameIndexVo::curIdx() const {
  auto* vo = target("curIdx");
  return vo ? vo->curIdx() : 0;
}

void GameIndexVo::setCurIdx(int gameNumber) {
  if (auto* vo = target("setCurIdx")) vo->setCurIdx(gameNumber);
}

int GameIndexVo::leftIdx() const {
  auto* vo = target("leftIdx");
  return vo ? vo->leftIdx() : 0;
}

int GameIndexVo::rightIdx() const {
  auto* vo = target("rightIdx");
  return vo ? vo->rightIdx() : 0;
}

bool GameIndexVo::hasWords() const {
  auto* vo = target("hasWords");
  return vo ? vo->hasWords() : false;
}

std::vector<std::string> GameIndexVo::getWords() const {
  auto* vo = target("getWords");
  return vo ? vo->getWords() : std::vector<std::string>{};
}

int GameIndexVo::getIdx(int gameNumber, int step) const {
  auto* vo = target("getIdx");
  return vo ? vo->getIdx(gameNumber, step) : 0;
}

const GameConfig& GameIndexVo::getGameConfig(int position) const {
  auto* vo = target("getGameConfig");
  return vo ? vo->getGameConfig(position) : kNoConfig;
}

int GameIndexVo::getGameCount(int gameNumber) const {
  auto* vo = target("getGameCount");
  return vo ? vo->getGameCount(gameNumber) : 0;
}

void GameIndexVo::addGameCount() {
  if (auto* vo = target("addGameCount")) vo->addGameCount();
}

const WordTable& GameIndexVo::getAllWords() const {
  auto* vo = target("getAllWords");
  return vo ? vo->getAllWords() : kNoWords;
}

std::vector<std::string> GameIndexVo::getOwnedWords() const {
  auto* vo = target("getOwnedWords");
  return vo ? vo->getOwnedWords() : std::vector<std::string>{};
}
