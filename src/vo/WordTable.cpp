/*
 * Answers lookups by walking the cards from the front, so the cost grows with the table and the
 * first match wins. The two factories fill a table from kWordCards: ofPart keeps one part's rows,
 * allCards leaves out a row whose word comes again later.
 */
#include "vo/WordTable.h"

#include <algorithm>

#include "vo/WordCards.h"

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

WordTable WordTable::ofPart(const std::string& part) {
  WordTable table;
  for (size_t i = 0; i < kWordCardCount; ++i) {
    // part is a std::string, so this compares the text and not the two pointers.
    if (part == kWordCards[i].part) table.cards_.push_back({kWordCards[i].word, kWordCards[i].frame});
  }
  return table;
}

WordTable WordTable::allCards() {
  WordTable table;
  for (size_t i = 0; i < kWordCardCount; ++i) {
    const std::string word = kWordCards[i].word;
    // For rows A, B, A the first A finds the later one and is dropped, leaving B, A. For the last
    // row the range is empty, so it is kept.
    auto later = std::find_if(kWordCards + i + 1, kWordCards + kWordCardCount,
                              [&word](const WordCard& card) { return word == card.word; });
    if (later == kWordCards + kWordCardCount) table.cards_.push_back({word, kWordCards[i].frame});
  }
  return table;
}
