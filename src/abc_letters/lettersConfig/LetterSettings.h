#pragma once
#include <array>
#include <cstdint>
#include <string>

// The settings of each letter, by letter number 1 to 26 (entry 0 is empty): its word, the colour and width
// of its tracing stroke (in the letter clip's units) and how many click effects its reward animation has.
struct LetterSettings {
  std::string word;
  uint32_t color = 0;
  double thickness = 200;
  int clickEffects = 1;

  static constexpr int kLetters = 26;
  // The row of a letter number; the empty entry 0 for a number outside 1..26.
  static const LetterSettings& of(int letterNumber);
  static const std::array<LetterSettings, kLetters + 1> table;
};
