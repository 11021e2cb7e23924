#pragma once
#include "abc_letters/LetterConfig.h"

// The letters whose reward runs the default cycle of LetterConfig with the values of their settings row.
template <int Number>
class PlainLetter : public LetterConfig {
 public:
  PlainLetter() : LetterConfig(Number) {}
};

using LetterA = PlainLetter<1>;
using LetterB = PlainLetter<2>;
using LetterD = PlainLetter<4>;
using LetterE = PlainLetter<5>;
using LetterH = PlainLetter<8>;
using LetterK = PlainLetter<11>;
using LetterL = PlainLetter<12>;
using LetterO = PlainLetter<15>;
using LetterP = PlainLetter<16>;
using LetterQ = PlainLetter<17>;
using LetterR = PlainLetter<18>;
using LetterS = PlainLetter<19>;
using LetterT = PlainLetter<20>;
using LetterU = PlainLetter<21>;
using LetterV = PlainLetter<22>;
using LetterW = PlainLetter<23>;
using LetterX = PlainLetter<24>;
using LetterY = PlainLetter<25>;
using LetterZ = PlainLetter<26>;
