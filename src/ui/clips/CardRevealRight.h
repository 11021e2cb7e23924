#pragma once
#include "ui/clips/CardReveal.h"

// The reveal after box 3 (label "right" of the gift-box timeline).
class CardRevealRight : public CardReveal {
 public:
  static constexpr const char* SYMBOL = "CardRevealRight";
  CardRevealRight() : CardReveal({10, 31, 50, 53, 92}) {}
};
