#pragma once
#include "abc_letters/lettersConfig/StepThroughCycle.h"

// J (Juice): its taps step through the click effects 3 to 5; its tap sound stops when an animation ends.
class LetterJ : public StepThroughCycle {
 public:
  static constexpr int kLastEffect = 5;
  LetterJ() : StepThroughCycle(10, kLastEffect, true) {}
};
