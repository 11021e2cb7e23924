#pragma once
#include <memory>
#include <span>

#include "abc_animals/subgames/line/LineAnimalGame.h"

// Tracing the crocodile (animal game 5, "swfs/linecrocodile"): 71 pieces, each curve cut into five
// segments (303 segments), snap 20, a 30 px line in 0x98D213. No daily task; a press on the standing
// crocodile also plays "FX_CROCODILE_SD". The closing speech is "FX_ITS_A_CROCODILE", the prize "Crocodile".
class LineCrocodile : public LineAnimalGame {
 public:
  static constexpr const char* WORD = "Crocodile";
  static constexpr const char* FX_ITS_A_CROCODILE = "FX_ITS_A_CROCODILE";
  static constexpr const char* FX_CROCODILE_SD = "FX_CROCODILE_SD";
  static constexpr double kSnap = 20;
  static constexpr double kLineWidth = 30;
  static constexpr uint32_t kColor = 0x98D213;

  // The outline in content's coordinates (CrocodileOutline.inc, which the package draws too).
  static std::span<const OutlinePiece> path();

  explicit LineCrocodile(std::shared_ptr<rt::MovieClip> view);
};
