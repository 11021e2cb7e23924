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

// The fruit tree (food game 7). Six fruits of one kind hang on the tree; a tapped fruit hops, falls to the
// ground (y 1143), comes to life, says a line at frame 22 of its run and runs off the screen, to the right when
// it landed right of x 1162, else to the left; the word card jumps at every tap. When the sixth fruit has left
// the screen the game reports its kind's daily task (apples TASK_PICK_APPLES, tangerines TASK_PICK_ORANGE) and
// completes. A fruit still on the tree wiggles as a hint after 5 s without a tap. The kind comes from the
// variant bag "fruit_data", taken when the game is built; the six lines are numbers 1..4, each at least once.
//
// Art ("swfs/fruit"): `s1`..`s6` (tree fruits, one frame per kind, child 0 the 16-frame wiggle), `f1`..`f6`
// (ground fruits, one frame per kind, child 0 the run), `cardView` (the card, resting on frame 1; its child
// `cardView` holds `titleView`, one frame per kind). After destroy(), no line starts and nothing moves or
// completes.
class FruitGame : public SubGame {
 public:
  static constexpr int kFruits = 6;
  static constexpr int kWiggleFrames = 16;
  static constexpr int kVoiceFrame = 22;
  static constexpr double kGroundY = 1143;
  static constexpr double kMiddleX = 1162;
  static constexpr double kHopSpeed = -1.5;   // px per ms
  static constexpr double kGravity = 0.005;   // px per ms²
  static constexpr double kRunSpeed = 0.5;    // px per ms
  static constexpr double kHintIdleMs = 5000;
  // Kind numbers 1..6 and the words of their voice lines.
  static const std::array<std::string, kFruits> words;
  static constexpr const char* FX_TAN_TIAO = "FX_TAN_TIAO";

  explicit FruitGame(std::shared_ptr<rt::MovieClip> view);

  void onStart() override;
  void destroy() override;

  int kind() const { return curIdx; }
  int gone() const { return count; }
  const std::vector<int>& lineNumbers() const { return lines; }
  size_t onTree() const { return tree.size(); }
  // The fruit wiggling now, or null.
  const rt::MovieClip* wiggling() const { return wiggler.get(); }
  // "FX_" + the kind's word in capitals + "_" + the line number ("FX_CHERRY_1").
  static std::string lineId(int kind, int line);
  // The daily task of a kind, or 0.
  static int taskOf(int kind);
  // Whether a fruit of `kind` tapped at tree x `x` falls mirrored: lemons and apples left of kMiddleX.
  static bool fallsMirrored(int kind, double x);
  // Six line numbers from a shuffle of 1..4 whose first two are replaced by 1, 2, 3, 4, shuffled again.
  static std::vector<int> drawLines();

 protected:
  void init() override;

 private:
  struct Fallen {
    std::shared_ptr<rt::MovieClip> fruit;
    DroppedItem motion;
  };

  void onFruitPress(rt::PointerEvent& e);
  void onMoveTick(nlohmann::json& payload);
  void onIdleTick(nlohmann::json& payload);
  void onVoice(const std::shared_ptr<rt::MovieClip>& run);
  void onRunEnd(const std::shared_ptr<rt::MovieClip>& run);
  void onWiggleEnd();
  void idleWatch(bool on);
  void moveWatch(bool on);
  int numberOf(const rt::EventDispatcher* tapped) const;  // 1..6 of a tree fruit, else 0

  std::unique_ptr<VariantBag> bag;  // "fruit_data": the kind of each play
  int curIdx = 1;
  int count = 0;
  std::vector<int> lines;
  size_t spoken = 0;
  std::array<std::shared_ptr<rt::MovieClip>, kFruits> treeFruits;
  std::array<std::shared_ptr<rt::MovieClip>, kFruits> groundFruits;
  std::vector<std::shared_ptr<rt::MovieClip>> tree;
  std::vector<Fallen> moving;
  std::shared_ptr<rt::MovieClip> cardView;
  std::shared_ptr<rt::MovieClip> wiggler;
  double idleMs = 0;
  double left = 0, right = 0;
  bool idleWatching = false, moveWatching = false;
  SteppedAnimations steps;
  GameCleanup cleanup;
};
