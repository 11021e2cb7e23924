#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "abc_food/subgames/SubGame.h"
#include "abc_food/vo/VariantBag.h"
#include "runtime/events/Event.h"
#include "subgames/GameCleanup.h"
#include "subgames/SteppedAnimations.h"
#include "vo/DroppedItem.h"

// Harvest (food game 3). Four vegetables of one crop come up out of the earth, each after a random delay of up
// to 1 s. The child taps each standing vegetable: it jumps, says its line and walks off the screen, to the
// right when it stands right of the field's centre, else to the left. When the fourth has left the screen the
// game reports its crop's daily task (carrots TASK_GET_ALL_CARROTS, potatoes TASK_GET_ALL_POTATOS, onions and
// peanuts none) and completes. The crop comes from the variant bag "harvest_data", taken when the game is
// built.
//
// Art ("swfs/harvest"): `games`, one frame per crop; on each frame its children 0..3 are the vegetables, whose
// instance names end in the number (1..4) of their voice line. A vegetable shows frame 1 (coming up), the
// labels "stand", "jump", "talk", "left" and a last frame (waiting); each of frame 1, "jump" and "talk" holds
// an animation as its child 0 that the game steps to its last frame (SteppedAnimations). After destroy(), no
// voice line starts, no walker moves and nothing completes.
class HarvestGame : public SubGame {
 public:
  static constexpr int kVegetables = 4;
  static constexpr double kMaxRiseDelay = 1000;
  static constexpr double kWalkSpeed = 1;  // px per ms
  // Crop numbers 1..4 and the words of their voice lines.
  static const std::array<std::string, 4> words;
  static constexpr const char* FX_TAN_TIAO = "FX_TAN_TIAO";

  explicit HarvestGame(std::shared_ptr<rt::MovieClip> view);
  ~HarvestGame() override;

  void onStart() override;
  void destroy() override;

  int crop() const { return curIdx; }
  int gone() const { return count; }
  size_t walking() const { return walkers.size(); }
  // "FX_" + the crop's word in capitals + "_" + the line number ("FX_CARROT_1").
  static std::string lineId(int crop, int line);
  // The daily task of a crop, or 0.
  static int taskOf(int crop);

 protected:
  void init() override;

 private:
  struct Walker {
    std::shared_ptr<rt::MovieClip> veg;
    DroppedItem motion;
  };

  void comeUp(int n);
  void onUp(const std::shared_ptr<rt::MovieClip>& inner);
  void onTap(rt::PointerEvent& e);
  void onJumped(const std::shared_ptr<rt::MovieClip>& inner);
  void onTalked(const std::shared_ptr<rt::MovieClip>& inner);
  void onTick(nlohmann::json& payload);
  void follow(bool on);
  // The vegetable whose state animation `inner` is.
  std::shared_ptr<rt::MovieClip> vegetableOf(const std::shared_ptr<rt::MovieClip>& inner) const;

  std::unique_ptr<VariantBag> bag;  // "harvest_data": the crop of each play
  int curIdx = 1;
  int count = 0;
  std::shared_ptr<rt::MovieClip> games;
  std::array<std::shared_ptr<rt::MovieClip>, kVegetables> vegetables;
  std::vector<Walker> walkers;
  double left = 0, right = 0;  // the screen's edges in the coordinates of `games`
  bool ticking = false;
  SteppedAnimations steps;
  GameCleanup cleanup;
};
