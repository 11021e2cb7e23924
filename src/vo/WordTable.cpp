#include "vo/WordTable.h"

int WordTable::frameOf(const std::string& word) const {
  for (const auto& card : cards_) {
    if (card.word == word) return card.frame;
  }
  return 0;
}

std::string WordTable::wordAt(int frame) const {
  for (const auto& card : cards_) {
    if (card.frame == frame) return card.word;
  }
  return "";
}

std::vector<std::string> WordTable::words() const {
  std::vector<std::string> out;
  out.reserve(cards_.size());
  for (const auto& card : cards_) out.push_back(card.word);
  return out;
}
