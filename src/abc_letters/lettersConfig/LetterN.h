#pragma once
#include "abc_letters/lettersConfig/AlternatingCycle.h"

// N (Note): the alternating cycle.
class LetterN : public AlternatingCycle {
 public:
  LetterN() : AlternatingCycle(14) {}
};
