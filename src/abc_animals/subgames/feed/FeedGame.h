#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "abc_food/subgames/SubGame.h"
#include "controller/MovedItemCallback.h"
#include "runtime/events/Event.h"
#include "subgames/GameCleanup.h"
#include "subgames/HomeDrag.h"
#include "subgames/SteppedAnimations.h"

// Feed the animals (animal game 1). One animal of each pair (Lion or Tiger, Cow or Sheep, Cat or Bear) is
// drawn, even odds, and the three stand in the slots a1..a3 in random order; at the start they rise 640 px
// into the scene one a second and say their names. From 4 s on, the foods 1 (meat), 2 (grass), 3 (fish) drop
// in one after another in random order, each with its spoken question, and the child drags the food to the
// animal that eats it: food k is eaten by pair k. A drop counts on the first slot, in the order a1, a2, a3,
// within 200 px in x and 250 px in y of the food; anywhere else the food springs home. The right animal eats
// (stepped), is happy (stepped) and the next food comes; a wrong one is sad (stepped) and the food springs
// home. After the third food the game reports TASK_FEED_CAT when the cat was among the animals, and completes.
//
// Art ("swfs/feedAnimal"): `foodMc` (the drop-in timeline, its child `food` at frames 1..3), `a1`..`a3`
// (frames 1..6 the animals of WORDS; first child the animal clip with states 1 idle, 2 eating, 3 happy,
// 4 sad, each state's first child its animation). A missing piece is an asset miss and is left out. After
// destroy() no tween end, sound end, delayed call, stepped animation or press reaches the game.
class FeedGame : public SubGame {
 public:
  enum State { IDLE = 1, EATING = 2, HAPPY = 3, SAD = 4 };
  static constexpr int kSlots = 3;
  static constexpr int kFoods = 3;
  static constexpr int kCatFrame = 5;
  // Slot frames 1..6 and their words.
  static const std::array<std::string, 6> WORDS;

  static constexpr double kRise = 640;
  static constexpr double kDropWindowX = 200;
  static constexpr double kDropWindowY = 250;

  static constexpr const char* FX_FEED_FOOD_DROP = "FX_FEED_FOOD_DROP";
  static constexpr const char* FX_INTRO_FEED = "FX_INTRO_FEED";
  static constexpr const char* FX_EAT = "FX_EAT";

  // The pair of the animal of a slot frame (1..6): Lion and Tiger 1, Cow and Sheep 2, Cat and Bear 3.
  static int pairOf(int frame) { return (frame + 1) / 2; }
  // The first of the slot positions (a1, a2, a3) within the drop window of `food`, or -1.
  static int dropSlot(const std::array<rt::Point, kSlots>& slots, rt::Point food);
  // "FX_FEED_Q" + food, "FX_FEED_" + word + "_HAPPY" / "_SAD".
  static std::string questionId(int food);
  static std::string happyId(const std::string& word);
  static std::string sadId(const std::string& word);

  explicit FeedGame(std::shared_ptr<rt::MovieClip> view);
  ~FeedGame() override;

  void onStart() override;
  void destroy() override;

  // The slot frame of slot i (0..2), the food on show (0 before the first), the foods still to come,
  // whether a press on the food starts a drag, and whether the cat is one of the three.
  int animalFrame(int i) const { return frames_[i]; }
  int food() const { return food_; }
  const std::vector<int>& foodsLeft() const { return foods_; }
  bool canTouch() const { return canTouch_; }
  bool hasCat() const { return hasCat_; }
  std::shared_ptr<rt::MovieClip> animal(int i) const { return animals_[i]; }
  const std::shared_ptr<rt::MovieClip>& foodClip() const { return foodMc_; }

 protected:
  void init() override;

 private:
  void onRisen(int i);
  void startGame();
  void showFood();
  void onQuestionEnd();
  void onDropped();
  void onFoodPress(rt::PointerEvent& e);
  void onFoodStop(MovedItemEvent& e);
  void onFoodHome();
  void onEaten(int i);
  void onEatingEnd(rt::MovieClip& animation);
  void onHappyEnd(rt::MovieClip& animation);
  void onSadEnd(rt::MovieClip& animation);
  void nextQ();
  // The slot whose animal clip runs `animation`, or -1.
  int slotOf(const rt::MovieClip& animation) const;
  void toIdle(int i);

  std::array<std::shared_ptr<rt::MovieClip>, kSlots> slots_;
  std::array<std::shared_ptr<rt::MovieClip>, kSlots> animals_;
  std::array<int, kSlots> frames_{};
  std::array<double, kSlots> animalHomeY_{};
  std::shared_ptr<rt::MovieClip> foodMc_;
  HomeDrag drag_;
  std::vector<int> foods_;
  int food_ = 0;
  bool canTouch_ = false;
  bool hasCat_ = false;
  SteppedAnimations steps_;
  GameCleanup cleanup_;
};
