#pragma once
#include "abc_letters/lettersConfig/AlternatingCycle.h"

// M (Moon): the alternating cycle.
class LetterM : public AlternatingCycle {
 public:
  LetterM() : AlternatingCycle(13) {}
};
