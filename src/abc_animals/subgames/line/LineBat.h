#pragma once
#include <memory>
#include <span>

#include "abc_animals/subgames/line/LineAnimalGame.h"

// Tracing the bat (animal game 4, "swfs/linebat"): 78 pieces, each curve cut into segments of about 10
// units of chord (361 segments), snap 30, a 40 px line in 0x6064AC. Closing the outline reports the daily
// task TASK_LINK_DOTS_BAT; the closing speech is "FX_ITS_A_BAT", the prize "Bat".
class LineBat : public LineAnimalGame {
 public:
  static constexpr const char* WORD = "Bat";
  static constexpr const char* FX_ITS_A_BAT = "FX_ITS_A_BAT";
  static constexpr double kSnap = 30;
  static constexpr double kLineWidth = 40;
  static constexpr uint32_t kColor = 0x6064AC;

  // The outline in content's coordinates (BatOutline.inc, which the package draws too).
  static std::span<const OutlinePiece> path();

  explicit LineBat(std::shared_ptr<rt::MovieClip> view);
};
