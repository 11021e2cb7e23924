#pragma once
#include "ui/clips/CardReveal.h"

// The reveal after box 2 (label "middle" of the gift-box timeline).
class CardRevealMiddle : public CardReveal {
 public:
  static constexpr const char* SYMBOL = "CardRevealMiddle";
  CardRevealMiddle() : CardReveal({10, 30, 50, 52, 92}) {}
};
