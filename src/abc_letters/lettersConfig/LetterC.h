#pragma once
#include "abc_letters/lettersConfig/StepThroughCycle.h"

// C (Cake): its taps step through the click effects 3 to 7.
class LetterC : public StepThroughCycle {
 public:
  static constexpr int kLastEffect = 7;
  LetterC() : StepThroughCycle(3, kLastEffect, false) {}
};
