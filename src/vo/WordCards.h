#pragma once
#include <cstddef>

// The word cards of the one word list, assets-src/main/words.tsv (the asset pipeline draws the cards from
// it), compiled in at build time: every row with a card frame, in table order. A constant table, ready
// before any other static is made. WordTable::ofPart and WordTable::allCards read it.
struct WordCard {
  int frame;
  const char* word;
  const char* part;  // "food" or "animal"
};

extern const WordCard kWordCards[];
extern const size_t kWordCardCount;
