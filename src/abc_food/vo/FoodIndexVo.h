#pragma once
#include <memory>
#include <string>
#include <vector>

#include "vo/PartIndexVo.h"

// The food part's index: its 42-word dictionary, the eleven carousel entries in display order 1 to 11 (the
// eleventh is the cartoon, which no game host builds), the owned words in the store "food_fso" and the play
// counts, which are GameData's gameCount list itself (10 slots; the cartoon has none), so a count added
// here or through GameData is seen by both.
//
// A new or outdated "food_fso" is seeded with the words of GameData::ownedWords that are food words, in
// that list's order; GameData::init must have run before the index is built.
class FoodIndexVo : public PartIndexVo {
 public:
  static constexpr const char* STORE_NAME = "food_fso";
  static constexpr int COVER = 212;

  // The single instance, built on first use.
  static std::shared_ptr<FoodIndexVo> getInstance();
  // The app uses getInstance(); a new object reads the store again (tests simulate a later run so).
  FoodIndexVo();

  // The dictionary in its written (frame) order, which also fixes the decoys that getWords fills up.
  static const WordTable WORDS;

  // Slot gameNumber - 1 of GameData::gameCount; 0 for the cartoon and anything outside the list.
  int getGameCount(int gameNumber) const override;
  // One more in the current game's slot, then GameData::updateGameCount() writes the list at once; the
  // cartoon has no slot (logged, nothing counted).
  void addGameCount() override;

  // A copy of the dictionary's words, in its written order.
  std::vector<std::string> allWords() const { return WORDS.words(); }
};
