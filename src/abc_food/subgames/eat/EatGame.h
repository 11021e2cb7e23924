#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "subgames/GameCleanup.h"
#include "subgames/HomeDrag.h"
#include "abc_food/subgames/SubGame.h"
#include "abc_food/subgames/eat/Rabbit.h"
#include "abc_food/vo/VariantBag.h"
#include "controller/MovedItemCallback.h"
#include "runtime/events/Event.h"

// Feed the rabbit (food game 10). Four slots show the target food; in each order three foods bounce in from
// above the screen, one of them the target, and the child drags the target into the rabbit's mouth: held
// within 50 px of the mouth it is eaten at once, released within 250 px it is eaten, any other food released
// there is wrong and springs home. Each feed fills one slot; when the rabbit has answered the fourth feed the
// game reports the daily task TASK_FEED_RABBIT and completes. The target comes from the variant bag
// "eat_data" (six foods), taken at onStart. The food's word is spoken when it is picked up.
//
// Art ("swfs/eat"): `rabbit` (see Rabbit), `s1`..`s4` (frames 1..6 the foods, 7 blank; first child frame 1
// empty, 2 filled), `food1`..`food3` (frames 1..6 the foods, 7 blank). A missing piece is reported as an asset
// miss and left out. After destroy(), drags, sound ends and the rabbit's hooks do nothing.
class EatGame : public SubGame {
 public:
  static constexpr int kSlots = 4;
  static constexpr int kFoods = 3;
  static constexpr int kFeedsToWin = kSlots;
  static constexpr int kBlankFrame = 7;
  // Food numbers (art frames) 1..6 and their words.
  static const std::array<std::string, 6> words;

  static constexpr rt::Point kMouth{782, 866};
  static constexpr double kEatWhileMovingRadius = 50;
  static constexpr double kReleaseRadius = 250;
  static constexpr double kDropFromAbove = 150;

  static constexpr const char* FX_EAT_INTRO = "FX_EAT_INTRO";
  static constexpr const char* FX_CLICK_FOOD = "FX_CLICK_FOOD";
  static constexpr const char* FX_RABBIT_WRONG = "FX_RABBIT_WRONG";
  static constexpr const char* FX_FOOD_RESET = "FX_FOOD_RESET";

  explicit EatGame(std::shared_ptr<rt::MovieClip> view);
  ~EatGame() override;

  void onStart() override;
  void destroy() override;

  int target() const { return curIdx; }
  int feeds() const { return count; }
  const std::shared_ptr<Rabbit>& getRabbit() const { return rabbit; }

 protected:
  void init() override;

 private:
  struct Food {
    std::shared_ptr<rt::MovieClip> clip;
    HomeDrag drag;
    int frame = kBlankFrame;
  };

  void nextOrder();
  void dropIn(Food& food, int n);
  void listenFoods(bool on);
  void feed();
  void onFoodPress(rt::PointerEvent& e);
  void onFoodMove(MovedItemEvent& e);
  void onFoodStop(MovedItemEvent& e);
  void onWrongSoundEnd();
  void onRabbitComplete();
  Food* foodOf(const MovedItem* item);
  static bool valid(int foodNumber) { return foodNumber >= 1 && foodNumber <= static_cast<int>(words.size()); }

  std::unique_ptr<VariantBag> bag;  // "eat_data": the target food of each play
  std::shared_ptr<Rabbit> rabbit;
  int curIdx = 0;
  int count = 0;
  bool homesSaved = false;
  std::array<std::shared_ptr<rt::MovieClip>, kSlots> slots;
  std::array<Food, kFoods> foods;
  GameCleanup cleanup;
};
