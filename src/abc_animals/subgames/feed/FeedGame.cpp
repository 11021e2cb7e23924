/*
 * Asks for the foods one after another and lets the player drag each one to an animal. Control
 * passes along a chain of end callbacks: the question's end opens the drag, a right drop leads
 * through eating and happy to nextQ(), and a wrong drop plays sad while the food goes home.
 * canTouch_ is the gate of that chain, open only while the food rests at home and may be picked
 * up. frames_ holds the animal in each slot and decides its word, its sounds and the food it
 * accepts.
 */
#include "abc_animals/subgames/feed/FeedGame.h"

#include <algorithm>
#include <cmath>

#include "controller/DailyTaskController.h"
#include "controller/OperatorHint.h"
#include "controller/sound/SoundCtrller.h"
#include "runtime/anim/Tween.h"
#include "subgames/FirstClip.h"
#include "subgames/RandomOrder.h"
#include "subgames/SpokenWord.h"

// Indexed by slot frame - 1. Neighbours form the pairs that init() picks from, so the order must
// stay in step with the frames.
const std::array<std::string, 6> FeedGame::WORDS = {"Lion", "Tiger", "Cow", "Sheep", "Cat", "Bear"};

namespace {

constexpr double kRiseMs = 500;
constexpr double kRiseOvershoot = 1.4;
constexpr double kRiseStagger = 1000;
constexpr double kStartGameMs = 4000;
constexpr double kHomeMs = 300;
constexpr double kHomeOvershoot = 2;
constexpr double kEatMs = 1000;
constexpr const char* kFoodChild = "food";

}  // namespace

// The first slot in order wins if two windows overlap, a food exactly on a window's edge misses,
// and -1 means no hit.
int FeedGame::dropSlot(const std::array<rt::Point, kSlots>& slots, rt::Point food) {
  for (int i = 0; i < kSlots; ++i) {
    if (std::abs(slots[i].x - food.x) < kDropWindowX && std::abs(slots[i].y - food.y) < kDropWindowY) return i;
  }
  return -1;
}

std::string FeedGame::questionId(int food) { return "FX_FEED_Q" + std::to_string(food); }
std::string FeedGame::happyId(const std::string& word) { return "FX_FEED_" + SpokenWord::key(word) + "_HAPPY"; }
std::string FeedGame::sadId(const std::string& word) { return "FX_FEED_" + SpokenWord::key(word) + "_SAD"; }

FeedGame::FeedGame(std::shared_ptr<rt::MovieClip> view) : SubGame(std::move(view)) {}

FeedGame::~FeedGame() = default;

void FeedGame::init() {
  std::vector<int> chosen;
  // Takes one animal from each pair: pair 2 gives frame 3 (Cow) or frame 4 (Sheep). The shuffle
  // then decides which slot each one gets.
  for (int pair = 1; pair <= kSlots; ++pair) chosen.push_back(RandomOrder::firstOfTwo() ? 2 * pair - 1 : 2 * pair);
  RandomOrder::shuffle(chosen);
  std::vector<std::string> ids = {FX_EAT, FX_FEED_FOOD_DROP, FX_INTRO_FEED};
  for (int food = 1; food <= kFoods; ++food) ids.push_back(questionId(food));
  for (const auto& word : WORDS) {
    ids.push_back(SpokenWord::id(word));
    ids.push_back(happyId(word));
    ids.push_back(sadId(word));
  }
  cleanup_.sounds(ids);
  if (!view) return;
  for (int i = 0; i < kSlots; ++i) {
    frames_[i] = chosen[i];
    hasCat_ = hasCat_ || chosen[i] == kCatFrame;
    slots_[i] = view->child<rt::MovieClip>("a" + std::to_string(i + 1));
    if (!slots_[i]) continue;
    slots_[i]->gotoAndStop(frames_[i]);
    animals_[i] = firstClip(slots_[i]);
    if (!animals_[i]) continue;
    animals_[i]->gotoAndStop(IDLE);
    // The resting height must be read before the shift by kRise, because onStart() tweens back to
    // it.
    animalHomeY_[i] = animals_[i]->y();
    animals_[i]->setY(animalHomeY_[i] + kRise);
    cleanup_.tweens(animals_[i]);
  }
  foodMc_ = view->child<rt::MovieClip>("foodMc");
  if (foodMc_) {
    foodMc_->gotoAndStop(1);
    drag_ = HomeDrag(foodMc_);
    drag_.saveHome();
    // The drop timeline would otherwise loop; the script stops it on its last frame until
    // showFood() plays it again.
    foodMc_->addFrameScript(foodMc_->totalFrames(), rt::slot(&FeedGame::onDropped, this));
    cleanup_.tweens(foodMc_);
  }
}

void FeedGame::onStart() {
  if (isDestroyed) return;
  for (int i = 0; i < kSlots; ++i) {
    if (!animals_[i]) continue;
    rt::Tween::to(animals_[i], kRiseMs, {{"y", animalHomeY_[i]}},
                  {.ease = rt::Ease::backOut(kRiseOvershoot),
                   .delay = kRiseStagger * (i + 1),
                   .onComplete = rt::Slot::of([this, i](const rt::Slot::Payload&) { onRisen(i); }, this)});
  }
  cleanup_.later(kStartGameMs, rt::slot(&FeedGame::startGame, this));
}

void FeedGame::onRisen(int i) {
  if (isDestroyed) return;
  SpokenWord::say(WORDS[frames_[i] - 1]);
}

void FeedGame::startGame() {
  if (isDestroyed) return;
  // Foods are taken from the back, so an order of 2, 3, 1 asks for food 1 first.
  foods_ = RandomOrder::shuffled(std::vector<int>{1, 2, 3});
  if (foodMc_) cleanup_.listen(*foodMc_, rt::PointerEvent::MOUSE_DOWN, rt::slot(&FeedGame::onFoodPress, this));
  showFood();
}

void FeedGame::showFood() {
  // Closed until the question has been spoken, so the food can't be dragged while it is still
  // dropping in and being asked for.
  canTouch_ = false;
  if (foods_.empty()) return;
  food_ = foods_.back();
  foods_.pop_back();
  if (foodMc_) {
    foodMc_->setVisible(true);
    drag_.putHome();
    foodMc_->gotoAndPlay(1);
    if (auto food = foodMc_->child<rt::MovieClip>(kFoodChild)) food->gotoAndStop(food_);
  }
  auto& sound = SoundCtrller::getInstance();
  sound.showFxNow(FX_FEED_FOOD_DROP);
  sound.showFxNow(questionId(food_), 1, rt::slot(&FeedGame::onQuestionEnd, this));
}

void FeedGame::onDropped() {
  if (isDestroyed || !foodMc_) return;
  foodMc_->stop();
}

void FeedGame::onQuestionEnd() {
  if (isDestroyed) return;
  canTouch_ = true;
  OperatorHint::getInstance().start();
  SoundCtrller::getInstance().showFxNow(FX_INTRO_FEED);
}

void FeedGame::onFoodPress(rt::PointerEvent& e) {
  if (isDestroyed || !canTouch_) return;
  // Closing the gate at the press allows one drag at a time; a second finger is ignored. It opens
  // again when the food is home or the next question has ended.
  canTouch_ = false;
  drag_.grab(e, {}, rt::slot(&FeedGame::onFoodStop, this));
}

void FeedGame::onFoodStop(MovedItemEvent&) {
  if (isDestroyed || !foodMc_) return;
  std::array<rt::Point, kSlots> at{};
  for (int i = 0; i < kSlots; ++i) {
    // A missing slot can never be hit.
    at[i] = slots_[i] ? rt::Point{slots_[i]->x(), slots_[i]->y()} : rt::Point{INFINITY, INFINITY};
  }
  int i = dropSlot(at, drag_.position());
  if (i < 0 || !animals_[i]) {
    drag_.tweenHome(kHomeMs, rt::Ease::backOut(kHomeOvershoot), rt::slot(&FeedGame::onFoodHome, this));
    return;
  }
  // An earlier wrong drop may have left this animal in its sad state, so that is ended before a
  // new reaction starts.
  toIdle(i);
  const std::string& word = WORDS[frames_[i] - 1];
  if (pairOf(frames_[i]) == food_) {
    // canTouch_ stays false during this tween, so the shrinking food can't be picked up again.
    rt::Tween::to(foodMc_, kEatMs, {{"x", at[i].x}, {"y", at[i].y}, {"scaleX", 0}, {"scaleY", 0}},
                  {.onComplete = rt::Slot::of([this, i](const rt::Slot::Payload&) { onEaten(i); }, this)});
    return;
  }
  steps_.addState(animals_[i], SAD, rt::slot(&FeedGame::onSadEnd, this));
  SoundCtrller::getInstance().showFxNow(sadId(word));
  // The food goes home while the sad animation plays, so a new try can begin after 300 ms without
  // waiting for the animation.
  drag_.tweenHome(kHomeMs, rt::Ease::backOut(kHomeOvershoot), rt::slot(&FeedGame::onFoodHome, this));
}

void FeedGame::onFoodHome() {
  if (isDestroyed) return;
  canTouch_ = true;
}

void FeedGame::onEaten(int i) {
  if (isDestroyed || !foodMc_) return;
  auto& sound = SoundCtrller::getInstance();
  sound.showFxNow(FX_EAT);
  // Hidden before it is moved home and scaled back to 1, so the eaten food isn't seen jumping
  // back; showFood() makes it visible again.
  foodMc_->setVisible(false);
  drag_.putHome();
  foodMc_->setScale(1);
  toIdle(i);
  steps_.addState(animals_[i], EATING, rt::slot(&FeedGame::onEatingEnd, this));
  sound.showRight();
}

void FeedGame::toIdle(int i) {
  auto& animal = animals_[i];
  if (!animal || animal->currentFrame() == IDLE) return;
  // The running animation is looked up and removed while its state's frame still shows; after the
  // jump to IDLE, firstClip() might not find it and its end callback could still arrive.
  if (auto animation = firstClip(animal)) steps_.remove(animation.get());
  animal->gotoAndStop(IDLE);
}

// The end callbacks receive only the inner animation, so the slot is found through its parent; -1
// makes the callback do nothing.
int FeedGame::slotOf(const rt::MovieClip& animation) const {
  for (int i = 0; i < kSlots; ++i) {
    if (animals_[i] && animation.parent() == animals_[i].get()) return i;
  }
  return -1;
}

void FeedGame::onEatingEnd(rt::MovieClip& animation) {
  int i = slotOf(animation);
  if (isDestroyed || i < 0) return;
  SoundCtrller::getInstance().showFxNow(happyId(WORDS[frames_[i] - 1]));
  steps_.addState(animals_[i], HAPPY, rt::slot(&FeedGame::onHappyEnd, this));
}

void FeedGame::onHappyEnd(rt::MovieClip& animation) {
  int i = slotOf(animation);
  if (isDestroyed || i < 0) return;
  animals_[i]->gotoAndStop(IDLE);
  nextQ();
}

void FeedGame::onSadEnd(rt::MovieClip& animation) {
  int i = slotOf(animation);
  if (isDestroyed || i < 0) return;
  animals_[i]->gotoAndStop(IDLE);
}

void FeedGame::nextQ() {
  OperatorHint::getInstance().stop();
  if (!foods_.empty()) {
    showFood();
    return;
  }
  // By now each food has been given to its matching animal, so a cat among the slots has been fed.
  if (hasCat_) DailyTaskController::getInstance().checkTask(DailyTaskController::TASK_FEED_CAT);
  taskComplete();
}

void FeedGame::destroy() {
  SubGame::destroy();
  cleanup_.close();
  steps_.clear();
  drag_.drop();
  // The praise started in onEaten() may still be sounding when the game is closed.
  SoundCtrller::getInstance().stopRight();
}
