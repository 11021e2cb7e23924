#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "abc_animals/subgames/fanpai/CardMove.h"
#include "abc_food/subgames/SubGame.h"
#include "runtime/events/Event.h"
#include "subgames/GameCleanup.h"
#include "subgames/SteppedAnimations.h"

// Memory cards (animal game 3). Four of the six animals are drawn; the eight cards show them twice, in random
// order, and the top bar shows the four to find. The whole game runs on the frame ticker as phases timed in
// milliseconds of ticker time (the tick's dt):
//   1 the faces show for 3000 ms; 2 and 3 the cards turn face down (500 ms squeezing, the backs then show,
//   500 ms widening); 4 they wander for 2000 ms to the looped tune "FX_FANPAI_START", each heading at 1 px
//   per ms for a random point within 250 px of x 1175 and 100 px of y 840, and a new one on arrival;
//   5 they go back to the eight package places in a new order; 6 play, from the first tick that starts
//   with all eight back; 7 won, 1200 ms; 8 the game leaves the ticker and completes (no daily task).
// In play a tapped card turns face up (600 ms, its word spoken at the end) and joins the waiting list; cards
// are paired in the order of the taps: when the face-up turn of a card at an odd place of the list ends, it
// and the card before it are settled. The same animal: both vanish in smoke (stepped) and the bar's slot of
// that animal lights up and pulses; different animals: both turn face down (600 ms) and take taps again.
//
// Art ("swfs/fanpai"): `o1`..`o8` (cards, child `animal` at frames 1..6 the animals of WORDS; the face shows
// while `animal` is visible), `topBar` with `s1`..`s4` (frames 1..6; first child frame 1 not found, 2 found),
// `smoke1`, `smoke2` (puff timelines). After destroy() no tick, tap, tween end or stepped puff reaches the
// game and nothing completes.
class FanPai : public SubGame {
 public:
  enum Phase { FACES = 1, TURNING_DOWN = 2, TURNING_BACK = 3, WANDERING = 4, RETURNING = 5, PLAY = 6, WON = 7,
               DONE = 8 };
  enum Dir { FACE_DOWN = -1, FACE_UP = 1 };
  static constexpr int kCards = 8;
  static constexpr int kPairs = 4;
  static constexpr int kAnimals = 6;
  // Animal ids 1..6 and their words.
  static const std::array<std::string, kAnimals> WORDS;

  static constexpr double speed = 1;  // px per ms, every card movement
  static constexpr double kFacesMs = 3000;
  static constexpr double kTurnDownHalfMs = 500;
  static constexpr double kWanderMs = 2000;
  static constexpr double kTurnHalfMs = 300;
  static constexpr double kWonMs = 1200;
  static constexpr rt::Point kWanderCentre{1175, 840};
  static constexpr double kWanderWidth = 500;
  static constexpr double kWanderHeight = 200;
  static constexpr double kBarBase = 448;  // the bar stands at (visible top + 448) / 2

  static constexpr const char* FX_INTRO_FANPAI = "FX_INTRO_FANPAI";
  static constexpr const char* FX_FANPAI_START = "FX_FANPAI_START";
  static constexpr const char* FX_FANPAI_RIGHT = "FX_FANPAI_RIGHT";
  static constexpr const char* FX_FANPAI_WRONG = "FX_FANPAI_WRONG";

  // A running card turn: card (0..7), dir, ms since it began.
  struct Turn {
    int card;
    int dir;
    double times;
  };

  explicit FanPai(std::shared_ptr<rt::MovieClip> view);
  ~FanPai() override;

  void onStart() override;
  void destroy() override;

  int phase() const { return phase_; }
  double times() const { return times_; }
  int pairsFound() const { return qId_; }
  // This play's four animals, as the bar's slots s1..s4 show them, and the animal of card o(i + 1).
  const std::vector<int>& animals() const { return animals_; }
  int animalOf(int card) const { return cardAnimals_[card]; }
  // The package places of o1..o8.
  const std::array<rt::Point, kCards>& positions() const { return positions_; }
  // The card's current movement (wander or return).
  const CardMove& moveOf(int card) const { return moves_[card]; }
  const std::vector<Turn>& turns() const { return flippedCards_; }
  // The cards (0..7) turned face up and waiting to be paired, in the order of the taps.
  const std::vector<int>& waiting() const { return checkedCards_; }
  bool tappable(int card) const { return listening_[card]; }

 protected:
  void init() override;

 private:
  void onTick(nlohmann::json& payload);
  void setPhase(int phase);
  void scaleAll(double scaleX);
  void showFaces(bool on);
  void wander(double dt);
  bool returnStep(double dt);
  void dealReturn();
  void startPlay();
  void runTurns(double dt);
  bool drawTurn(const Turn& turn);
  void onTap(rt::PointerEvent& e);
  void checkCard(int card);
  void pairFound(int partner, int card);
  void listen(int card, bool on);
  void follow(bool on);
  CardMove wanderFrom(rt::Point from) const;

  std::array<std::shared_ptr<rt::MovieClip>, kCards> cards_;
  std::array<std::shared_ptr<rt::MovieClip>, kCards> faces_;  // each card's `animal`
  std::array<std::shared_ptr<rt::MovieClip>, 2> smokes_;
  std::shared_ptr<rt::MovieClip> topBar_;
  std::array<rt::Point, kCards> positions_{};
  std::array<int, kCards> cardAnimals_{};
  std::array<CardMove, kCards> moves_{};
  std::array<bool, kCards> listening_{};
  std::vector<int> animals_;
  std::vector<Turn> flippedCards_;
  std::vector<int> checkedCards_;
  int phase_ = 0;
  double times_ = 0;
  int qId_ = 0;
  bool ticking_ = false;
  SteppedAnimations smokeSteps_;
  GameCleanup cleanup_;
};
