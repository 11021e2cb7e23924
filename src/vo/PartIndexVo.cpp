/*
 * Keeps a place in the carousel and turns it into games, reward words and stored progress. A
 * position goes through realIdxs_ to a game number, and that number less 1 finds the catalogue
 * entry whose words getWords() chooses from. owned_ is the working copy of the list in
 * ownedStore_: openOwnedWords() sets up both and must run before onWordGot(), which changes the
 * list and writes it back.
 */
#include "vo/PartIndexVo.h"

#include <algorithm>

#include "core/StoreCheck.h"
#include "log.h"
#include "vo/GameData.h"

namespace {

constexpr const char* kVersion = "version";
constexpr const char* kOwnedWords = "ownedWords";
constexpr size_t kChoiceSize = 3;  // the prize and two decoys

const GameConfig kNoConfig{};

bool contains(const std::vector<std::string>& list, const std::string& word) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

}  // namespace

// The word table is kept by reference and not copied, so it has to outlive this index.
PartIndexVo::PartIndexVo(Catalogue catalogue)
    : type_(std::move(catalogue.type)),
      words_(catalogue.words),
      config_(std::move(catalogue.config)),
      realIdxs_(std::move(catalogue.realIdxs)),
      coverIdx_(catalogue.coverIdx),
      defaultWords_(std::move(catalogue.defaultWords)) {}

void PartIndexVo::countOne(int32_t& slot) {
  if (slot < StoreCheck::kMaxInt) ++slot;
}

void PartIndexVo::openOwnedWords(const std::string& storeName, const std::vector<std::string>& seed) {
  ownedStore_ = rt::Store::open(storeName);
  rt::Store& store = *ownedStore_;
  bool reset = store.get(kVersion) != OWNED_VERSION;
  if (reset) {
    store.clear();
    store.set(kVersion, OWNED_VERSION);
    store.set(kOwnedWords, seed);
  }
  // Runs after a reset too, so the seed passes the same dictionary test and owned_ is filled in
  // one place for both paths.
  StoreCheck check(store);
  owned_ = check.textList(kOwnedWords, seed, [this](const std::string& word) { return words_.contains(word); });
  // A reset has to be written whatever the check found; otherwise writing is left to the check.
  if (reset) {
    store.flush();
  } else {
    check.finish();
  }
}

int PartIndexVo::positionOf(int gameNumber) const {
  auto found = std::find(realIdxs_.begin(), realIdxs_.end(), gameNumber);
  return found == realIdxs_.end() ? -1 : static_cast<int>(found - realIdxs_.begin());
}

int PartIndexVo::gameAt(int position) const {
  int count = static_cast<int>(realIdxs_.size());
  if (count == 0) return 0;
  // C++ keeps the sign of the dividend, hence the second modulo: with 11 games, position -1 gives
  // -1, plus 11 is 10, the last place; position 11 gives 0, the first.
  return realIdxs_[static_cast<size_t>(((position % count) + count) % count)];
}

int PartIndexVo::curIdx() const { return gameAt(curPosition_); }

void PartIndexVo::setCurIdx(int gameNumber) {
  int position = positionOf(gameNumber);
  if (position < 0) {
    logWarning(*this, "Error: not a game of this part", gameNumber);
    return;
  }
  curPosition_ = position;
}

int PartIndexVo::leftIdx() const { return gameAt(curPosition_ - 1); }

int PartIndexVo::rightIdx() const { return gameAt(curPosition_ + 1); }

int PartIndexVo::getIdx(int gameNumber, int step) const {
  int position = positionOf(gameNumber);
  if (position < 0) {
    logWarning(*this, "Error: not a game of this part", gameNumber);
    return gameAt(0);
  }
  return gameAt(position + step);
}

const GameConfig& PartIndexVo::getGameConfig(int position) const {
  if (position < 0 || position >= totalItems()) return kNoConfig;
  return config_[static_cast<size_t>(position)];
}

std::vector<std::string> PartIndexVo::getWords() const {
  // Refers into config_ or the static kNoConfig, both of which outlive this call. Nothing is
  // marked as owned here; that is left to onWordGot().
  const std::vector<std::string>& awards = getGameConfig(curIdx() - 1).words;
  std::string prize = GameData::unlockWord;
  if (prize.empty()) {
    auto unowned = std::find_if(awards.begin(), awards.end(),
                                [this](const std::string& word) { return !contains(owned_, word); });
    if (unowned == awards.end()) return {};
    prize = *unowned;
  }
  // With awards A, B, A owned, no unlockWord and a dictionary A, B, C, the prize is B, then A
  // comes from the awards and C from the dictionary: B, A, C. A dictionary that is too small gives
  // fewer than three.
  std::vector<std::string> choice{prize};
  auto addUntilFull = [&choice](const std::string& word) {
    if (choice.size() < kChoiceSize && !contains(choice, word)) choice.push_back(word);
  };
  for (const auto& word : awards) addUntilFull(word);
  for (const auto& card : words_.cards()) addUntilFull(card.word);
  return choice;
}

void PartIndexVo::onWordGot(const std::string& word) {
  if (!words_.contains(word)) {
    logWarning(*this, "Error: not a word of this part", word);
    return;
  }
  if (contains(owned_, word)) return;
  owned_.push_back(word);
  // The store gets the whole list each time, so memory must be changed first or the new word would
  // be missing from what is written.
  ownedStore_->set(kOwnedWords, owned_);
  ownedStore_->flush();
}

std::string PartIndexVo::getOwnedWord(int position) const {
  if (position < 0 || position >= static_cast<int>(owned_.size())) return "";
  return owned_[static_cast<size_t>(position)];
}
