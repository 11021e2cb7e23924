#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/store/Store.h"
#include "vo/PartIndexVo.h"

// The animal part's index: its 48-word dictionary, the eleven carousel entries shown in the order
// 1, 4, 2, 3, 6, 8, 5, 9, 10, 11, 7, the owned words in the store "animal_fso" (a new or outdated one starts
// empty) and the play counts in the store "tansyfrost_english_animal".
//
// The counts store holds {"version": "1", "gameCount": 28 numbers} (slots by game number - 1; the games
// use the first 11). Without "version" "1" it is reset to 28 zeros and written at once; with "1", a slot
// that is not a whole number >= 0 becomes 0 and the list is cut or filled to 28 (logged, written at once).
class AnimalIndexVo : public PartIndexVo {
 public:
  static constexpr const char* STORE_NAME = "animal_fso";
  static constexpr const char* COUNT_STORE_NAME = "tansyfrost_english_animal";
  static constexpr const char* COUNT_VERSION = "1";
  static constexpr size_t kCountSlots = 28;
  static constexpr int COVER = 213;

  // The single instance, built on first use.
  static std::shared_ptr<AnimalIndexVo> getInstance();
  // The app uses getInstance(); a new object reads the stores again (tests simulate a later run so).
  AnimalIndexVo();

  // The dictionary in its written (frame) order, which also fixes the decoys that getWords fills up.
  static const WordTable WORDS;

  // The count of a game of the part (1 to 11); 0 for any other number.
  int getGameCount(int gameNumber) const override;
  // One more for the current game, then the whole list is stored under "gameCount" and written at once.
  void addGameCount() override;

 private:
  void openCounts();

  std::shared_ptr<rt::Store> countStore_;
  std::vector<int32_t> gameCount_;
};
