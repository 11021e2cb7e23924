#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "abc_food/subgames/SubGame.h"
#include "controller/MovedItemCallback.h"
#include "runtime/anim/Ease.h"
#include "runtime/events/Event.h"
#include "subgames/GameCleanup.h"
#include "subgames/HomeDrag.h"
#include "subgames/SteppedAnimations.h"

// The silhouette games (PinJianYing in the forest, PinJianYing2 in the sea): six shadows stand in the scene,
// the six animals come one at a time onto the tray in random order, and the child drags each onto its
// shadow. This base runs what the two share: at onStart the intro (`animals`) plays and the last animal id
// of the shuffled list goes on the tray; at the intro's last frame the tray pose is recorded, the
// instruction plays and the tray animal takes presses. A press starts a single-finger drag (a press by
// another finger during a drag takes it over), sets the animal to the width `ws` of its id and speaks its
// word. A release less than 100 px from the animal's target point places it (the subclass reacts); any
// other release sends it back to the tray pose in 0.3 s. goNext() brings the next animal, or finish() after
// the sixth.
//
// Art: `animals` (the intro timeline) holding `a1`..`a6` (slots), `s1`..`s6` (sparkles) and `dragAnimal`
// (frames 1..6); silhouette clips have states 1 shadow, 2 filling (first child the filling animation),
// 3 filled. After destroy() nothing deferred reaches the game.
class SilhouetteGame : public SubGame {
 public:
  enum State { SHADOW = 1, FILLING = 2, FILLED = 3 };
  static constexpr int kAnimals = 6;
  static constexpr double kPlaceRadius = 100;
  static constexpr double kTrayMs = 300;

  static constexpr const char* FX_JIANYING_SHOW = "FX_JIANYING_SHOW";
  static constexpr const char* FX_INTRO_JIANYING = "FX_INTRO_JIANYING";
  static constexpr const char* FX_JIANYING_RIGHT = "FX_JIANYING_RIGHT";

  // Where an animal belongs: its slot (1..6), the silhouette clip and the target point in `animals`.
  struct Target {
    int slot = 0;
    std::shared_ptr<rt::MovieClip> silhouette;
    rt::Point point;
  };

  // The game's constant tables by animal id 1..6: words and dragged widths.
  SilhouetteGame(std::shared_ptr<rt::MovieClip> view, const std::array<std::string, kAnimals>& words,
                 const std::array<double, kAnimals>& ws, int taskId);
  ~SilhouetteGame() override;

  void onStart() override;
  void destroy() override;

  int current() const { return curId; }
  const std::vector<int>& remaining() const { return ids; }
  bool introDone() const { return introEnded; }
  std::shared_ptr<rt::MovieClip> slot(int n) const { return slots[n - 1]; }
  const std::shared_ptr<rt::MovieClip>& trayAnimal() const { return dragAnimal; }
  // The target of an animal id in the current arrangement (slot 0 when none).
  virtual Target targetOf(int id) const = 0;

 protected:
  void init() override;
  // Gives the slots their frames (the arrangement of this play).
  virtual void arrange() = 0;
  // The animal is on its target: the subclass fills the silhouette, shows the sparkle and, when its
  // reaction ends, calls goNext().
  virtual void placed(const Target& target) = 0;
  virtual rt::Ease missEase() const = 0;
  // After the sixth animal: report the task, complete.
  virtual void finish() = 0;

  void goNext();
  // Stops the tray animal taking presses and ends a drag in progress.
  void stopPresses();

  std::shared_ptr<rt::MovieClip> animals;
  std::array<std::shared_ptr<rt::MovieClip>, kAnimals> slots;
  std::array<std::shared_ptr<rt::MovieClip>, kAnimals> sparkles;
  std::shared_ptr<rt::MovieClip> dragAnimal;
  const std::array<std::string, kAnimals>& words;
  const std::array<double, kAnimals>& ws;
  const int taskId;
  std::vector<int> ids;
  int curId = 0;
  SubGame::PosInfo initInfo;
  bool introEnded = false;
  HomeDrag drag;
  SteppedAnimations steps;
  GameCleanup cleanup;

 private:
  void onIntroEnd();
  void onPress(rt::PointerEvent& e);
  void onStop(MovedItemEvent& e);
  void toTray();
  bool pressing = false;
};
