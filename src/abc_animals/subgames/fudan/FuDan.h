#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "abc_food/subgames/SubGame.h"
#include "runtime/display/Geometry.h"
#include "runtime/events/Event.h"
#include "subgames/GameCleanup.h"
#include "subgames/SteppedAnimations.h"

// Egg hatching (animal game 10). When the game is built it takes this play's species from the rotation of
// the store "fudan" (SpeciesRotation): 1 Dinosaur, 2 Turtle, 3 Duck, 4 Chicken. Four eggs of that species
// drop into their nests (the intro); then "FX_INTRO_HATCH" is said, the eggs wobble out of step and each takes
// one tap. A tapped egg hatches (stepped): at its frame 30 the baby pops out and says its line, and once the
// hatching has ended the baby waits for one tap. Babies get the variants 1..4 in the order the eggs were
// tapped. A tapped baby leaves (stepped; its line again at frame 10) and then walks off the screen at
// 0.1 px per ms. When the fourth has walked its distance the game reports its daily task (chicken 1004,
// dinosaur 1018, none for the turtle and the duck) and completes.
//
// Each tick of the frame ticker does, in this order: the walking babies, the walk-off animations, the
// hatching animations (each list newest first).
//
// Art ("swfs/fudan"): `content` (the intro timeline, holding `e1`..`e4`: the egg slots, frame 1 the egg,
// frame 2 the hatching). Egg clip: first child of a slot at frame 1, a wobble of at least 20 frames whose
// first child shows the species by frame. Hatching clip: first child of a slot at frame 2, at least 30
// frames; its child `animal` (species by frame) holds the baby clip (variants by frame), whose first child is
// the state clip (1 coming out, 2 waiting, 3 leaving, whose first child is the walk-off); the hatching clip's
// second child has `line` and `ke` (species by frame), and at frame 30 is itself set to the species' frame.
// A missing piece is an asset miss and is left out. After destroy() no frame script, stepped animation,
// tick or tap reaches the game.
class FuDan : public SubGame {
 public:
  enum State { COMING_OUT = 1, WAITING = 2, LEAVING = 3 };
  enum SlotFrame { EGG = 1, HATCHING = 2 };
  static constexpr int kSpecies = 4;
  static constexpr int kEggs = 4;
  static constexpr int kWobbleFrames = 20;   // an egg plays on from a random frame 1..20
  static constexpr int kHatchFrame = 30;     // the baby is out and says its line
  static constexpr int kLeaveLineFrame = 10; // a leaving baby says its line again
  static constexpr double kWalkSpeed = 0.1;  // px per ms
  static constexpr double kCanvasCentre = 1175;
  static constexpr double kBeyondEdge = 100;
  static constexpr int SPECIES_DINOSAUR = 1;
  static constexpr int SPECIES_CHICKEN = 4;

  // Species 1..4 and their words (entry 0 empty).
  static const std::array<std::string, kSpecies + 1> WORDS;
  static constexpr const char* FX_INTRO_HATCH = "FX_INTRO_HATCH";
  // A baby's line: "FX_" + the species' word in capitals + "_" + its variant ("FX_DINOSAUR_1").
  static std::string lineId(int species, int variant);
  // The daily task of a species' play, or 0 for none.
  static int taskOf(int species);

  // How a baby walks off once its walk-off animation has ended, from its box and the visible rectangle (both
  // in the scene's coordinates): a box whose centre lies at or left of x 1175 walks left until its right side
  // is 100 px beyond the visible left edge; one right of it walks right until its left side is 100 px beyond
  // the visible right edge (so it leaves the screen too). A distance below 0 counts as 0.
  struct Walk {
    double distance;
    int direction;  // -1 left, +1 right
  };
  static Walk walkOf(const rt::Rect& box, const rt::Rect& visible);

  explicit FuDan(std::shared_ptr<rt::MovieClip> view);
  ~FuDan() override;

  void onStart() override;
  void destroy() override;

  // This play's species, the variant the next hatched egg gets, the babies that have left the screen.
  int curIdx() const { return curIdx_; }
  int count() const { return count_; }
  int completeCount() const { return completeCount_; }
  // Whether egg slot i (0..3) takes a tap as an egg, and its baby as a waiting baby.
  bool eggTappable(int i) const { return eggListening_[i]; }
  bool babyTappable(int i) const { return babyListening_[i]; }
  // The variant of slot i's baby (0 before it hatched), and its state clip (null before).
  int variantOf(int i) const { return variants_[i]; }
  std::shared_ptr<rt::MovieClip> stateClip(int i) const;
  size_t walking() const { return movedArr_.size(); }

 protected:
  void init() override;

 private:
  struct Moved {
    std::weak_ptr<rt::MovieClip> view;
    double distance;
    int direction;
  };

  void onIntroEnd();
  void onTick(nlohmann::json& payload);
  void walk(double dt);
  void onEggTap(rt::PointerEvent& e);
  void onHatchFrame(rt::MovieClip& hatch);
  void onHatched(rt::MovieClip& hatch);
  void onBabyTap(rt::PointerEvent& e);
  void onLeaveFrame(rt::MovieClip& leave);
  void onLeft(rt::MovieClip& leave);
  void win();
  void listenEgg(int i, bool on);
  void listenBaby(int i, bool on);
  // The slot whose hatching clip is `hatch`, or whose state clip runs the walk-off `leave`, or -1.
  int slotOfHatch(const rt::MovieClip* hatch) const;
  int slotOfLeave(const rt::MovieClip& leave) const;
  void sayLine(int i);

  std::shared_ptr<rt::MovieClip> content_;
  std::array<std::shared_ptr<rt::MovieClip>, kEggs> eggs_;
  std::array<std::shared_ptr<rt::MovieClip>, kEggs> hatches_;
  std::array<int, kEggs> variants_{};
  std::array<bool, kEggs> eggListening_{};
  std::array<bool, kEggs> babyListening_{};
  int curIdx_ = 1;
  int count_ = 1;
  int completeCount_ = 0;
  bool ticking_ = false;
  SteppedAnimations showedEgg_{SteppedAnimations::Driver::Owner};
  SteppedAnimations goOutAnimals_{SteppedAnimations::Driver::Owner};
  std::vector<Moved> movedArr_;
  GameCleanup cleanup_;
};
