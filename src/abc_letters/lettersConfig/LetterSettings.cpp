/*
 * Holds the fixed table of letter settings and a range-checked lookup that reads it.
 */
#include "abc_letters/lettersConfig/LetterSettings.h"

// A row's position is its letter number, so the order matters: row 3 is Cake. The leading empty
// row fills index 0, keeps the struct's default values and doubles as the answer for bad numbers.
const std::array<LetterSettings, LetterSettings::kLetters + 1> LetterSettings::table = {{
    {},
    {"Apple", 0x9F75BF, 200, 2},
    {"Ball", 0xFFFBD4, 200, 1},
    {"Cake", 0x9F75BF, 200, 1},
    {"Drum", 0xFFFBD4, 200, 1},
    {"Elephant", 0xD7FFFB, 200, 1},
    {"Flower", 0xFFFBD4, 200, 1},
    {"Gift", 0x9F75BF, 400, 1},
    {"Hippo", 0xFFFBD4, 200, 1},
    {"Ice cream", 0x9F75BF, 200, 1},
    {"Juice", 0x9F75BF, 200, 1},
    {"Koala", 0xD7FFFB, 200, 1},
    {"Leaf", 0xD7FFFB, 200, 1},
    {"Moon", 0xFB7DC0, 200, 1},
    {"Note", 0xFB7DC0, 300, 1},
    {"Owl", 0xD7FFFB, 200, 1},
    {"Potato", 0xFFFBD4, 200, 2},
    {"Queen", 0xFFFBD4, 200, 1},
    {"Rocket", 0xFFFBD4, 200, 1},
    {"Sun", 0xFB7DC0, 200, 1},
    {"Train", 0xFFFBD4, 200, 1},
    {"Umbrella", 0xFB7DC0, 200, 1},
    {"Volcano", 0xD6420F, 200, 1},
    {"Watermelon", 0x9F75BF, 200, 1},
    {"Xylophone", 0xFFFBD4, 200, 1},
    {"Yoyo", 0xFFFBD4, 200, 1},
    {"Zebra", 0xD7FFFB, 200, 1},
}};

const LetterSettings& LetterSettings::of(int letterNumber) {
  // The range test comes before the cast, since a negative number turned into size_t would index
  // far past the table.
  return letterNumber >= 1 && letterNumber <= kLetters ? table[size_t(letterNumber)] : table[0];
}
