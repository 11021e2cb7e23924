/*
 * Plays three rounds of a two-way choice as a chain of callbacks, where the end of a tween, a
 * sound or an animation starts the next step. init deals the animals and parks the clips; onStart
 * opens the first round through initAnimal. Both animals enter and are named before the question,
 * and only then does waitForTap let taps in. A wrong tap leads back to waitForTap, a right one
 * through the answer panel to goNext, which starts another round or completes the game. count_ is
 * both the round's index and the number of right answers.
 */
#include "abc_animals/subgames/pickone/PickOne.h"

#include "controller/OperatorHint.h"
#include "controller/ScreenSolution.h"
#include "controller/sound/SoundCtrller.h"
#include "runtime/anim/Tween.h"
#include "subgames/FirstClip.h"
#include "subgames/Parking.h"
#include "subgames/RandomOrder.h"
#include "subgames/SpokenWord.h"

const std::array<std::string, PickOne::kAnimals> PickOne::WORDS = {"Dolphin", "Seal",    "Parrot",  "Ostrich",
                                                                   "Mouse",   "Penguin", "Leopard", "Kangaroo"};

namespace {

constexpr double kSlideMs = 500;
constexpr double kFirstOvershoot = 1.6;
constexpr double kSecondOvershoot = 2;
constexpr double kPanelMs = 500;
constexpr double kPanelOvershoot = 1.7;
constexpr double kPulseMs = 500;
constexpr double kPulseScale = 1.3;
constexpr int kHidden = 1;
constexpr int kRevealed = 2;

}  // namespace

std::string PickOne::questionId(int animal) { return "FX_PICKONE_" + std::to_string(animal); }
std::string PickOne::rightId(int animal) { return questionId(animal) + "_RIGHT"; }

PickOne::PickOne(std::shared_ptr<rt::MovieClip> view) : SubGame(std::move(view)) {}

PickOne::~PickOne() = default;

void PickOne::init() {
  // One shuffle serves the whole game: places 0..2 are asked, 3..5 stand beside them, and 6 and 7
  // stay out. No animal can therefore appear in two rounds.
  for (int n = 1; n <= kAnimals; ++n) idxs_.push_back(n);
  RandomOrder::shuffle(idxs_);
  std::vector<std::string> ids = {FX_PICKONE_RIGHT};
  for (int n = 1; n <= kAnimals; ++n) {
    ids.push_back(SpokenWord::id(WORDS[n - 1]));
    ids.push_back(questionId(n));
    ids.push_back(rightId(n));
  }
  cleanup_.sounds(ids);
  if (!view) return;
  answerView_ = view->child<rt::MovieClip>("answerView");
  if (answerView_) {
    for (int n = 1; n <= kQuestions; ++n) {
      auto slot = answerView_->child<rt::MovieClip>("s" + std::to_string(n));
      if (!slot) continue;
      // Card n is set to the animal of question n now, face hidden, so a right answer later only
      // has to turn it over.
      slot->gotoAndStop(idxs_[n - 1]);
      if (auto card = firstClip(slot)) card->gotoAndStop(kHidden);
      cleanup_.tweens(slot);
    }
    cleanup_.tweens(answerView_);
  }
  stars_ = view->child<rt::MovieClip>("stars");
  if (stars_) stars_->gotoAndStop(1);
  rt::Rect visible = ScreenSolution::getInstance().getViewport(*view);
  // Halfway between the visible top and 472: a top of 0 gives 236, a top of -40 gives 216.
  showY_ = (visible.y + kPanelShowBase) / 2;
  hideY_ = Parking::above(*view);
  hideXs_ = {Parking::left(*view), Parking::right(*view)};
  if (answerView_) answerView_->setY(hideY_);
  auto tap = rt::slot(&PickOne::onTap, this);
  for (int i = 0; i < 2; ++i) {
    slots_[i] = view->child<rt::MovieClip>("a" + std::to_string(i + 1));
    if (!slots_[i]) continue;
    // The home x must be read before the next line parks the clip, or the slide in would have
    // nowhere to go.
    pos_[i] = slots_[i]->x();
    slots_[i]->setX(hideXs_[i]);
    slots_[i]->stop();
    cleanup_.tweens(slots_[i]);
    cleanup_.listen(*slots_[i], rt::PointerEvent::CLICK, tap);
  }
}

void PickOne::onStart() {
  if (isDestroyed) return;
  count_ = 0;
  initAnimal();
}

void PickOne::initAnimal() {
  if (isDestroyed) return;
  curIdx_ = idxs_[count_];
  // Round 1 pairs idxs_[1] with idxs_[4]; the highest index used is 2 + 3 = 5, within the eight.
  auto pair = RandomOrder::shuffled(std::vector<int>{curIdx_, idxs_[count_ + kQuestions]});
  for (int i = 0; i < 2; ++i) {
    if (!slots_[i]) continue;
    slots_[i]->gotoAndStop(pair[i]);
    if (auto animal = firstClip(slots_[i])) animal->gotoAndStop(IDLE);
  }
  // Set anew each round, as the clip keeps the scale of the last one: animal 3 on the left gives
  // -1, animal 6 gives 1.
  if (slots_[0]) slots_[0]->setScaleX(pair[0] <= kLastMirrored ? -1 : 1);
  if (!slots_[0]) return;
  rt::Tween::to(slots_[0], kSlideMs, {{"x", pos_[0]}},
                {.ease = rt::Ease::backOut(kFirstOvershoot), .onComplete = rt::slot(&PickOne::onFirstIn, this)});
}

void PickOne::say(int slot, rt::Slot onComplete) {
  wordCount_ = slot;
  // The word follows the frame on show, so initAnimal must have set the slots before this is
  // called.
  int frame = slots_[slot - 1] ? slots_[slot - 1]->currentFrame() : 0;
  if (frame < 1 || frame > kAnimals) return;
  SpokenWord::say(WORDS[frame - 1], std::move(onComplete));
}

void PickOne::onFirstIn() {
  if (isDestroyed) return;
  say(1, rt::slot(&PickOne::onFirstSaid, this));
}

void PickOne::onFirstSaid() {
  if (isDestroyed || !slots_[1]) return;
  rt::Tween::to(slots_[1], kSlideMs, {{"x", pos_[1]}},
                {.ease = rt::Ease::backOut(kSecondOvershoot), .onComplete = rt::slot(&PickOne::onSecondIn, this)});
}

void PickOne::onSecondIn() {
  if (isDestroyed) return;
  say(2, rt::slot(&PickOne::onSecondSaid, this));
}

void PickOne::onSecondSaid() {
  if (isDestroyed) return;
  // Taps open from the callback, so the child cannot answer before the question has been spoken.
  SoundCtrller::getInstance().showFxNow(questionId(curIdx_), 1, rt::slot(&PickOne::onAsked, this));
}

void PickOne::onAsked() {
  if (isDestroyed) return;
  waitForTap();
}

void PickOne::waitForTap() {
  // Only this line opens the tap gate, both after the question and after a wrong answer.
  canClick_ = true;
  OperatorHint::getInstance().start();
}

void PickOne::onTap(rt::PointerEvent& e) {
  if (isDestroyed || !canClick_) return;
  // The handler listens on the two slots alone, so a target that is not the first is the second.
  int i = slots_[0] && e.currentTarget() == slots_[0].get() ? 0 : 1;
  auto animal = firstClip(slots_[i]);
  if (!animal) return;
  // Closed before the animation starts, so a second tap cannot start another answer on top of it.
  canClick_ = false;
  OperatorHint::getInstance().stop();
  // A slot's frame number is its animal's number, so it compares directly with the asked one.
  if (slots_[i]->currentFrame() == curIdx_) {
    auto& sound = SoundCtrller::getInstance();
    sound.showFxNow(rightId(curIdx_));
    steps_.addState(animal, RIGHT, rt::slot(&PickOne::onRightEnd, this));
    sound.showRight();
  } else {
    steps_.addState(animal, WRONG, rt::slot(&PickOne::onWrongEnd, this));
  }
}

void PickOne::onRightEnd(rt::MovieClip&) {
  if (isDestroyed || !answerView_) return;
  rt::Tween::to(answerView_, kPanelMs, {{"y", showY_}},
                {.ease = rt::Ease::backOut(kPanelOvershoot), .onComplete = rt::slot(&PickOne::showAnswer, this)});
}

void PickOne::showAnswer() {
  if (isDestroyed || !answerView_) return;
  // Counted before the card is looked up: the first right answer makes it 1 and picks `s1`. The
  // cap keeps the name within `s1`..`s3`.
  count_ = std::min(count_ + 1, kQuestions);
  SoundCtrller::getInstance().showFxNow(FX_PICKONE_RIGHT);
  auto slot = answerView_->child<rt::MovieClip>("s" + std::to_string(count_));
  if (!slot) {
    // With no card to turn over, the round still moves on.
    goNext();
    return;
  }
  if (stars_) {
    // The card's position is relative to the panel, so the panel's own is added. This relies on
    // the panel having finished its drop.
    stars_->setPosition(answerView_->x() + slot->x(), answerView_->y() + slot->y());
    stars_->gotoAndStop(1);
    steps_.add(stars_, {});
  }
  if (auto card = firstClip(slot)) card->gotoAndStop(kRevealed);
  rt::Tween::sequence(slot)
      .to(kPulseMs, {{"scaleX", kPulseScale}, {"scaleY", kPulseScale}})
      .to(kPulseMs, {{"scaleX", 1}, {"scaleY", 1}})
      .call(rt::slot(&PickOne::goNext, this));
}

void PickOne::goNext() {
  if (isDestroyed) return;
  // showAnswer has already counted this round, so 3 here means that the last question is answered.
  if (count_ >= kQuestions) {
    taskComplete();
    return;
  }
  if (answerView_) rt::Tween::to(answerView_, kPanelMs, {{"y", hideY_}});
  if (slots_[0]) rt::Tween::to(slots_[0], kSlideMs, {{"x", hideXs_[0]}});
  if (slots_[1]) {
    // Both slides last 500 ms, but only this one carries the callback, so the next round starts
    // once and the frames change with the clips parked.
    rt::Tween::to(slots_[1], kSlideMs, {{"x", hideXs_[1]}}, {.onComplete = rt::slot(&PickOne::initAnimal, this)});
  }
}

void PickOne::onWrongEnd(rt::MovieClip& animation) {
  if (isDestroyed) return;
  // The callback receives the state's inner animation; its parent is the animal clip that has to
  // return to idle.
  if (auto animal = dynamic_cast<rt::MovieClip*>(animation.parent())) animal->gotoAndStop(IDLE);
  waitForTap();
}

void PickOne::destroy() {
  SubGame::destroy();
  cleanup_.close();
  steps_.clear();
  // Ends what showRight() began in onTap, should the game close during the praise.
  SoundCtrller::getInstance().stopRight();
}
