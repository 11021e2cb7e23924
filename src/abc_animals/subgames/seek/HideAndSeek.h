#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "abc_food/subgames/SubGame.h"
#include "runtime/events/Event.h"
#include "subgames/GameCleanup.h"
#include "subgames/SteppedAnimations.h"

namespace abc_animals {

// Hide and seek of the animal part (animal game 11; the food part's find-three game has a class of the same
// name in its own namespace). Two hunts. In each, four of the eight animals (a fresh draw) walk in from the
// left one a second and say their names; 6 s after the walk-in began they vanish one after another in a puff
// of smoke, each into one of the eight hiding places (shuffled). A place takes a tap once its smoke has
// ended: the animal jumps out as a finder figure above the place, flies to the centre, says its name, jumps
// (stepped), and vanishes in smoke into the answer panel, whose card of that animal lights up. When the
// fourth find's smoke has ended and nothing else is being stepped, the next hunt (or, after the second, the
// daily task TASK_HIDE_AND_SEEK and the win) comes 2 s later.
//
// Art ("swfs/seek"): `d1`..`d4` (walkers, frames 1..8 the animals of WORDS), `ani1`..`ani4` (finder figures,
// frames 1..8, first child the jump-out animation), `smoke1`..`smoke4` (puffs resting on frame 7), `p1`..`p8`
// (places: frame 9 empty, frames 1..8 with that animal hidden), `answerView` with `s1`..`s4` (frames 1..8,
// first child frame 1 not found, 2 found). After destroy() no delayed call, tween end, stepped animation or
// tap reaches the game.
class HideAndSeek : public SubGame {
 public:
  static constexpr int kAnimals = 8;
  static constexpr int kWalkers = 4;
  static constexpr int kPlaces = 8;
  static constexpr int kHunts = 2;
  static constexpr int kEmptyPlace = 9;
  static constexpr int kSmokeRest = 7;
  static constexpr double kPanelBelowTop = 140;
  static constexpr double kFigureAbove = 350;
  static constexpr rt::Point kFigureStop{1167, 650};
  // Frames 1..8 and their words.
  static const std::array<std::string, kAnimals> WORDS;

  static constexpr const char* FX_INTRO_HIDE_AND_SEEK = "FX_INTRO_HIDE_AND_SEEK";
  static constexpr const char* FX_HAS_HIDE = "FX_HAS_HIDE";
  static constexpr const char* FX_HAS_RIGHT = "FX_HAS_RIGHT";

  explicit HideAndSeek(std::shared_ptr<rt::MovieClip> view);
  ~HideAndSeek() override;

  void onStart() override;
  void destroy() override;

  int hunt() const { return tId_; }
  int found() const { return count_; }
  // The hunt's four animals, walker by walker, and the place (1..8) each hides in (0 before the hiding).
  const std::vector<int>& animals() const { return animals_; }
  int placeOf(int walker) const { return hidePlaces_[walker]; }
  // Whether the place (1..8) takes a tap now.
  bool tappable(int place) const { return listening_[place - 1]; }
  const std::array<rt::Point, kWalkers>& positions() const { return positions_; }

 protected:
  void init() override;

 private:
  void initUI();
  void startGame();
  void onArrived(int walker);
  void doHide();
  void hideObj(int walker);
  void onSmokeEnd(rt::MovieClip& smoke);
  void onPlaceTap(rt::PointerEvent& e);
  void onFigureArrived(int figure);
  void onJumpEnd(rt::MovieClip& jump);
  void goNext();
  void listenPlace(int place, bool on);
  std::shared_ptr<rt::MovieClip> numbered(const char* prefix, int n) const;

  std::array<std::shared_ptr<rt::MovieClip>, kWalkers> walkers_;
  std::array<std::shared_ptr<rt::MovieClip>, kWalkers> figures_;
  std::array<std::shared_ptr<rt::MovieClip>, kWalkers> smokes_;
  std::array<std::shared_ptr<rt::MovieClip>, kPlaces> places_;
  std::shared_ptr<rt::MovieClip> answerView_;
  std::array<rt::Point, kWalkers> positions_{};
  std::array<int, kWalkers> smokePlace_{};  // the place a puff covers while an animal hides, else 0
  std::array<int, kWalkers> hidePlaces_{};
  std::array<bool, kPlaces> listening_{};
  std::vector<int> animals_;
  int tId_ = 1;
  int count_ = 0;
  int sId_ = 1;
  SteppedAnimations steps_;
  GameCleanup cleanup_;
};

}  // namespace abc_animals
