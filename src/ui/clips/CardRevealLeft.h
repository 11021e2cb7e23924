#pragma once
#include "ui/clips/CardReveal.h"

// The reveal after box 1 (label "left" of the gift-box timeline).
class CardRevealLeft : public CardReveal {
 public:
  static constexpr const char* SYMBOL = "CardRevealLeft";
  CardRevealLeft() : CardReveal({11, 32, 48, 51, 90}) {}
};
