/*
 * Runs the feeding game as a loop of orders. onStart picks the target food and nextOrder drops in
 * three foods; a press starts a drag, whose moves and release decide whether feed runs. The
 * rabbit's COMPLETE then leads either to the next order or to the end of the game. curIdx stays
 * the same for the whole play, and a food is right when its `frame` equals it. Presses are heard
 * only between nextOrder and feed, so one order can't be fed twice.
 */
#include "abc_food/subgames/eat/EatGame.h"

#include <algorithm>

#include "MouseTouch.h"
#include "subgames/FirstClip.h"
#include "subgames/RandomOrder.h"
#include "subgames/SpokenWord.h"
#include "controller/DailyTaskController.h"
#include "controller/MultiDragManager.h"
#include "controller/ScreenSolution.h"
#include "controller/sound/SoundCtrller.h"
#include "log.h"
#include "runtime/anim/Tween.h"

const std::array<std::string, 6> EatGame::words = {"Hamburger", "Cola", "French Frie", "Ice cream", "Pie", "Sandwich"};

namespace {

// Slots slide in from the left, one after another.
constexpr double kSlotSlide = 200;
constexpr double kSlotMs = 500;
constexpr double kSlotStagger = 300;
// Foods bounce in, one after another: five steps of y and squash (the rest line is y 783 minus the drop).
constexpr double kBounceStepMs = 250;
constexpr double kBounceDelay = 1000;
constexpr double kBounceStagger = 500;
struct BounceStep {
  double y, scaleX, scaleY;
};
// The first step lands wide and flat, the second springs up narrow and tall, and the swings shrink
// until the last step restores scale 1.
constexpr std::array<BounceStep, 5> kBounce = {{{773.45, 1.134, 0.898},
                                                {729.25, 0.933, 1.246},
                                                {764.85, 1.042, 0.949},
                                                {752.5, 0.975, 1.052},
                                                {758.75, 1, 1}}};
constexpr double kHomeMs = 300;
constexpr double kHomeOvershoot = 2;
constexpr double kFadeMs = 300;
constexpr double kFillMs = 500;
constexpr double kFillOvershoot = 2.3;
constexpr int kSlotEmpty = 1;
constexpr int kSlotFilled = 2;
constexpr int kOtherFoodsPerOrder = 2;

}  // namespace

EatGame::EatGame(std::shared_ptr<rt::MovieClip> view) : SubGame(std::move(view)) {}

EatGame::~EatGame() = default;

void EatGame::init() {
  bag = std::make_unique<VariantBag>(VariantBag::EAT);
  if (!view) return;
  if (auto clip = view->child<rt::MovieClip>("rabbit")) {
    rabbit = std::make_shared<Rabbit>(clip);
    rabbit->addEventListener(rt::Event::COMPLETE, rt::slot(&EatGame::onRabbitComplete, this));
  }
  for (int n = 0; n < kSlots; ++n) {
    slots[n] = view->child<rt::MovieClip>("s" + std::to_string(n + 1));
    if (slots[n]) slots[n]->gotoAndStop(kBlankFrame);
    saveInfo(slots[n]);
    cleanup.tweens(slots[n]);
    // The slot and its first child are both registered, since onStart tweens the slot itself and
    // feed tweens the mark inside it.
    cleanup.tweens(firstClip(slots[n]));
  }
  for (int n = 0; n < kFoods; ++n) {
    auto clip = view->child<rt::MovieClip>("food" + std::to_string(n + 1));
    foods[n].clip = clip;
    foods[n].drag = HomeDrag(clip);
    if (clip) clip->gotoAndStop(kBlankFrame);
    saveInfo(clip);
    cleanup.tweens(clip);
  }
  cleanup.sounds({Rabbit::FX_EAT, FX_CLICK_FOOD, FX_RABBIT_WRONG, FX_FOOD_RESET, FX_EAT_INTRO});
}

void EatGame::onStart() {
  if (isDestroyed) return;
  curIdx = bag ? bag->take() : 1;
  count = 0;
  for (int n = 0; n < kSlots; ++n) {
    auto& slot = slots[n];
    if (!slot) continue;
    slot->gotoAndStop(curIdx);
    if (auto mark = firstClip(slot)) mark->gotoAndStop(kSlotEmpty);
    const PosInfo& design = posInfo[slot->name()];
    // Each slot starts 200 px to the left and transparent. Slot 1 sets off after 300 ms and slot 4
    // after 1200 ms, arriving at 1700 ms.
    slot->setX(design.x - kSlotSlide);
    slot->setAlpha(0);
    rt::Tween::to(slot, kSlotMs, {{"x", design.x}, {"alpha", 1}}, {.delay = kSlotStagger * (n + 1)});
  }
  SoundCtrller::getInstance().showFxNow(FX_EAT_INTRO);
  nextOrder();
}

// Builds an order of three different foods with the target in it exactly once. With target 3 the
// others are 1, 2, 4, 5, 6; if the shuffle puts 5 and 1 in front, the order is 5, 1, 3, shuffled
// again so that the target's place varies.
void EatGame::nextOrder() {
  std::vector<int> others;
  for (int f = 1; f <= static_cast<int>(words.size()); ++f) {
    if (f != curIdx) others.push_back(f);
  }
  RandomOrder::shuffle(others);
  // The foods taken here plus the target must add up to kFoods, because the loop below reads one
  // entry per food.
  std::vector<int> order(others.begin(), others.begin() + kOtherFoodsPerOrder);
  order.push_back(curIdx);
  RandomOrder::shuffle(order);
  for (int n = 0; n < kFoods; ++n) {
    foods[n].frame = order[n];
    dropIn(foods[n], n + 1);
  }
  // Set only after the loop, so that in the first order all three foods record their homes.
  homesSaved = true;
  listenFoods(true);
}

void EatGame::dropIn(Food& food, int n) {
  auto& clip = food.clip;
  if (!clip) return;
  // A fade left from the last feed would otherwise keep pulling the alpha towards 0 after it is
  // reset below.
  rt::Tween::killTweensOf(clip);
  clip->gotoAndStop(food.frame);
  // Homes are recorded once, before a clip has been moved; in later orders a food may lie wherever
  // it was dropped, so it is put back instead.
  if (homesSaved) {
    food.drag.putHome();
  } else {
    food.drag.saveHome();
  }
  clip->setAlpha(1);
  clip->setVisible(true);
  rt::Point top = ScreenSolution::getInstance().getTopLeft(*view);
  clip->setPosition(food.drag.home().x, top.y - kDropFromAbove);
  auto bounce = rt::Tween::sequence(clip);
  // Food 1 starts falling after 1500 ms and food 3 after 2500 ms; five steps of 250 ms bring the
  // last one to rest at 3750 ms.
  bounce.wait(kBounceDelay + kBounceStagger * n);
  for (const BounceStep& step : kBounce) {
    bounce.to(kBounceStepMs, {{"y", step.y}, {"scaleX", step.scaleX}, {"scaleY", step.scaleY}});
  }
}

void EatGame::listenFoods(bool on) {
  auto press = rt::slot(&EatGame::onFoodPress, this);
  for (auto& food : foods) {
    if (!food.clip) continue;
    if (on) {
      cleanup.listen(*food.clip, rt::PointerEvent::MOUSE_DOWN, press);
    } else {
      cleanup.unlisten(*food.clip, rt::PointerEvent::MOUSE_DOWN, press);
    }
  }
}

void EatGame::onFoodPress(rt::PointerEvent& e) {
  if (isDestroyed || !view) return;
  auto it = std::find_if(foods.begin(), foods.end(),
                         [&](const Food& f) { return f.clip && f.clip.get() == e.currentTarget(); });
  if (it == foods.end() || !valid(it->frame)) return;
  Food& food = *it;
  auto& sound = SoundCtrller::getInstance();
  sound.stopFx(FX_RABBIT_WRONG);  // its end must not make the rabbit stand any more
  SpokenWord::say(words[food.frame - 1]);
  sound.showFxNow(FX_CLICK_FOOD);
  // Moves the grabbed food to the top of the display list, so it is drawn over the other foods and
  // the rabbit.
  view->setChildIndex(food.clip.get(), view->numChildren() - 1);
  // The bounce would otherwise go on setting y against the drag.
  rt::Tween::killTweensOf(food.clip);
  // A food grabbed while it bounces in gets its normal size back.
  const PosInfo& design = posInfo[food.clip->name()];
  food.clip->setScaleX(design.scaleX);
  food.clip->setScaleY(design.scaleY);
  food.drag.grab(e, rt::slot(&EatGame::onFoodMove, this), rt::slot(&EatGame::onFoodStop, this));
  if (rabbit) rabbit->open();
}

EatGame::Food* EatGame::foodOf(const MovedItem* item) {
  if (!item) return nullptr;
  auto view = item->view.lock();
  for (auto& food : foods) {
    // The check for a clip keeps a missing food from matching an item whose view is gone, as both
    // would be null.
    if (food.clip && food.clip == view) return &food;
  }
  return nullptr;
}

void EatGame::onFoodMove(MovedItemEvent& e) {
  if (isDestroyed) return;
  Food* food = foodOf(e.item);
  if (!food) return;
  if (rabbit) rabbit->watchFood(e.point);
  // Only the target is eaten during the drag; a wrong food held at the mouth is just watched until
  // it is released.
  if (food->frame == curIdx && food->drag.distanceTo(kMouth) < kEatWhileMovingRadius) {
    food->drag.drop();
    feed();
  }
}

void EatGame::onFoodStop(MovedItemEvent& e) {
  if (isDestroyed) return;
  Food* food = foodOf(e.item);
  if (!food) return;
  if (food->drag.distanceTo(kMouth) < kReleaseRadius) {
    if (food->frame == curIdx) {
      feed();
      return;
    }
    auto& sound = SoundCtrller::getInstance();
    // The rabbit stands up again when this sound ends, not at once; a new press stops the sound
    // first, so the rabbit stays open for the next food.
    sound.showFxNow(FX_RABBIT_WRONG, 1, rt::slot(&EatGame::onWrongSoundEnd, this));
    sound.showFxNow(FX_FOOD_RESET);
    food->drag.tweenHome(kHomeMs, rt::Ease::backOut(kHomeOvershoot));
    if (rabbit) rabbit->wrong();
    return;
  }
  food->drag.tweenHome(kHomeMs, rt::Ease::backOut(kHomeOvershoot));
  if (rabbit) rabbit->stand();
}

void EatGame::onWrongSoundEnd() {
  if (isDestroyed) return;
  if (rabbit) rabbit->stand();
}

void EatGame::feed() {
  // Other fingers may be holding foods too, so every drag ends here, not only the one that fed the
  // rabbit.
  MultiDragManager::getInstance().releaseAll();
  for (auto& food : foods) food.drag.drop();
  if (rabbit) rabbit->eat();
  listenFoods(false);
  for (auto& food : foods) {
    if (!food.clip) continue;
    rt::Tween::killTweensOf(food.clip);
    if (food.frame == curIdx) {
      food.clip->setVisible(false);
    } else {
      rt::Tween::to(food.clip, kFadeMs, {{"alpha", 0}});
    }
  }
  // The cap keeps count within 1 to 4, so count - 1 is a valid slot index: the first feed fills
  // slots[0], the fourth slots[3].
  count = std::min(count + 1, kFeedsToWin);
  if (auto mark = firstClip(slots[count - 1])) {
    mark->gotoAndStop(kSlotFilled);
    mark->setScale(0);
    rt::Tween::to(mark, kFillMs, {{"scaleX", 1}, {"scaleY", 1}}, {.ease = rt::Ease::backOut(kFillOvershoot)});
  }
}

void EatGame::onRabbitComplete() {
  if (isDestroyed) return;
  // The count was raised in feed, so the fourth feed ends the game only after the rabbit has
  // finished its answer.
  if (count >= kFeedsToWin) {
    DailyTaskController::getInstance().checkTask(DailyTaskController::TASK_FEED_RABBIT);
    taskComplete();
    return;
  }
  nextOrder();
}

void EatGame::destroy() {
  SubGame::destroy();
  cleanup.close();
  if (rabbit) {
    // Taken off before the rabbit is destroyed, so nothing it sends while closing down can start
    // another order.
    rabbit->removeEventListener(rt::Event::COMPLETE, rt::slot(&EatGame::onRabbitComplete, this));
    rabbit->destroy();
  }
  for (auto& food : foods) food.drag.drop();
  MultiDragManager::getInstance().releaseAll();
}
