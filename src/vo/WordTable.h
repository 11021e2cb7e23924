#pragma once
#include <initializer_list>
#include <string>
#include <vector>

// A dictionary of word cards: each word (an exact text, capitals and spaces included) with the frame of its
// card on the shared word-card clip. Walked in the order it was written; lookups of unknown words or frames
// answer 0 and "".
class WordTable {
 public:
  struct Card {
    std::string word;
    int frame;
  };

  WordTable() = default;
  WordTable(std::initializer_list<Card> cards) : cards_(cards) {}

  // The cards of one part ("food", "animal") of the word list (WordCards.h), in its order.
  static WordTable ofPart(const std::string& part);
  // Every card of the word list, in its order; a word with a card in two parts (the shrimp: a food and a
  // sea animal) keeps only its later card, the animal's.
  static WordTable allCards();

  // The card frame of a word, 0 when it is not in the table.
  int frameOf(const std::string& word) const;
  // The word on a card frame, "" when no word has it.
  std::string wordAt(int frame) const;
  bool contains(const std::string& word) const { return frameOf(word) != 0; }
  size_t size() const { return cards_.size(); }
  const std::vector<Card>& cards() const { return cards_; }
  std::vector<std::string> words() const;

 private:
  std::vector<Card> cards_;
};
