#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "abc_food/subgames/SubGame.h"
#include "runtime/events/Event.h"
#include "subgames/GameCleanup.h"
#include "subgames/SteppedAnimations.h"

// Pick one of two (animal game 8). The animals 1..8 are shuffled once (idxs): question q (0..2) asks for
// idxs[q] and shows idxs[q + 3] beside it, the two in random sides. The two slide in from their parking
// places, one after the other, each saying its name; then the question is asked and the child taps one. The
// asked animal plays its right answer, the answer panel drops in and its next card shows that animal under a
// star burst; after three right answers the game completes (no daily task). A wrong tap plays the wrong
// animation and the same two wait again, without the question being repeated. Taps count only while the
// game waits for one.
//
// Art ("swfs/pickone"): `a1`, `a2` (frames 1..8 the animals of WORDS; first child the animal clip with
// states 1 idle, 2 right, 3 wrong, each state's first child its animation), `answerView` with `s1`..`s3`
// (frames 1..8; first child frame 1 hidden, 2 revealed), `stars` (a timeline). After destroy() nothing
// deferred reaches the game.
class PickOne : public SubGame {
 public:
  enum State { IDLE = 1, RIGHT = 2, WRONG = 3 };
  static constexpr int kQuestions = 3;
  static constexpr int kAnimals = 8;
  // Frames 1..8 and their words.
  static const std::array<std::string, kAnimals> WORDS;
  // The left animal faces the other way for animals 1..4.
  static constexpr int kLastMirrored = 4;
  static constexpr double kPanelShowBase = 472;

  static constexpr const char* FX_PICKONE_RIGHT = "FX_PICKONE_RIGHT";
  static std::string questionId(int animal);  // "FX_PICKONE_" + n
  static std::string rightId(int animal);     // "FX_PICKONE_" + n + "_RIGHT"

  explicit PickOne(std::shared_ptr<rt::MovieClip> view);
  ~PickOne() override;

  void onStart() override;
  void destroy() override;

  const std::vector<int>& order() const { return idxs_; }
  int asked() const { return curIdx_; }
  int rightAnswers() const { return count_; }
  bool canClick() const { return canClick_; }
  double showY() const { return showY_; }
  double hideY() const { return hideY_; }
  std::array<double, 2> homeXs() const { return pos_; }
  std::array<double, 2> parkXs() const { return hideXs_; }

 protected:
  void init() override;

 private:
  void initAnimal();
  void onFirstIn();
  void onFirstSaid();
  void onSecondIn();
  void onSecondSaid();
  void onAsked();
  void onTap(rt::PointerEvent& e);
  void onRightEnd(rt::MovieClip& animation);
  void onWrongEnd(rt::MovieClip& animation);
  void showAnswer();
  void goNext();
  void waitForTap();
  void say(int slot, rt::Slot onComplete);

  std::array<std::shared_ptr<rt::MovieClip>, 2> slots_;
  std::shared_ptr<rt::MovieClip> answerView_;
  std::shared_ptr<rt::MovieClip> stars_;
  std::vector<int> idxs_;
  int curIdx_ = 0;
  int count_ = 0;
  bool canClick_ = false;
  std::array<double, 2> pos_{};
  std::array<double, 2> hideXs_{};
  double showY_ = 0;
  double hideY_ = 0;
  int wordCount_ = 0;  // the slot (1 or 2) saying its name
  SteppedAnimations steps_;
  GameCleanup cleanup_;
};
