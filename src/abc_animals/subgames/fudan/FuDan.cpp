/*
 * Runs one play as a chain of callbacks in which each handler arms the next: the end of the intro
 * opens the eggs to taps, a tap starts a hatching, its end opens the baby to a tap, and that tap
 * starts the leaving whose end queues a walk. The slots go through this chain independently and
 * share the species and the variant counter. Hatchings, leavings and walks all advance from the
 * one ticker listener added in init(), so destroy() has to take it off. Per-slot state sits in
 * parallel arrays, and handlers find their slot by comparing clip pointers.
 */
#include "abc_animals/subgames/fudan/FuDan.h"

#include <algorithm>

#include "abc_animals/subgames/fudan/SpeciesRotation.h"
#include "controller/DailyTaskController.h"
#include "controller/OperatorHint.h"
#include "controller/ScreenSolution.h"
#include "controller/TickerDt.h"
#include "controller/sound/SoundCtrller.h"
#include "core/Ticker.h"
#include "runtime/app/Random.h"
#include "subgames/Art.h"
#include "subgames/FirstClip.h"
#include "subgames/SpokenWord.h"

const std::array<std::string, FuDan::kSpecies + 1> FuDan::WORDS = {"", "Dinosaur", "Turtle", "Duck", "Chicken"};

namespace {

constexpr const char* kContent = "content";
constexpr const char* kAnimal = "animal";
constexpr const char* kCrack = "line";
constexpr const char* kShell = "ke";
constexpr int kShellIndex = 1;  // the hatching clip's second child

}  // namespace

// A species outside 1..4 gives an empty id, so the empty entry 0 of WORDS is not turned into a
// line.
std::string FuDan::lineId(int species, int variant) {
  if (species < 1 || species > kSpecies) return {};
  return "FX_" + SpokenWord::key(WORDS[species]) + "_" + std::to_string(variant);
}

int FuDan::taskOf(int species) {
  if (species == SPECIES_CHICKEN) return DailyTaskController::TASK_HATCH_THE_CHICKEN;
  if (species == SPECIES_DINOSAUR) return DailyTaskController::TASK_HATCH_DINOSAUR;
  return 0;
}

// With a visible range of x 0..2350, a box at x 300, 200 wide, has its centre at 400 and goes left
// by 500 - 0 + 100 = 600. The same box at x 1500 goes right by 2350 - 1500 + 100 = 950.
FuDan::Walk FuDan::walkOf(const rt::Rect& box, const rt::Rect& visible) {
  double centre = box.x + box.width / 2;
  if (centre <= kCanvasCentre) return {std::max(0.0, box.right() - visible.x + kBeyondEdge), -1};
  return {std::max(0.0, visible.right() - box.x + kBeyondEdge), 1};
}

FuDan::FuDan(std::shared_ptr<rt::MovieClip> view) : SubGame(std::move(view)) {}

// A game still on the ticker when it is freed (never destroyed) is dropped by the ticker: its slot is dead.
FuDan::~FuDan() = default;

void FuDan::init() {
  // Taken before the view is checked, so a play without art uses up its turn in the rotation too.
  curIdx_ = SpeciesRotation::take();
  cleanup_.sounds({FX_INTRO_HATCH});
  if (!view) return;
  content_ = view->child<rt::MovieClip>(kContent);
  if (content_) {
    content_->stop();
    content_->addFrameScript(content_->totalFrames(), rt::slot(&FuDan::onIntroEnd, this));
    for (int i = 0; i < kEggs; ++i) {
      auto& slot = eggs_[i];
      slot = content_->child<rt::MovieClip>("e" + std::to_string(i + 1));
      if (!slot) continue;
      slot->gotoAndStop(EGG);
      auto egg = firstClip(slot);
      if (!egg) continue;
      egg->gotoAndStop(1);
      if (auto picture = firstClip(egg)) picture->gotoAndStop(curIdx_);
    }
  }
  completeCount_ = 0;
  Ticker::getInstance().addListener(rt::slot(&FuDan::onTick, this));
  ticking_ = true;
}

void FuDan::onStart() {
  if (isDestroyed || !content_) return;
  content_->gotoAndPlay(1);
}

void FuDan::onIntroEnd() {
  if (isDestroyed) return;
  SoundCtrller::getInstance().showFxNow(FX_INTRO_HATCH);
  if (content_) content_->stop();
  OperatorHint::getInstance().start();
  auto& random = rt::Random::instance();
  for (int i = 0; i < kEggs; ++i) {
    if (!eggs_[i]) continue;
    if (auto egg = firstClip(eggs_[i])) egg->gotoAndPlay(1 + random.nextInt(kWobbleFrames));
    listenEgg(i, true);
  }
  count_ = 1;
}

// The flag makes a repeated call harmless and is also what onEggTap() tests before it accepts a
// tap. Both branches use the same method and object, because unlisten has to name the handler that
// listen was given.
void FuDan::listenEgg(int i, bool on) {
  if (!eggs_[i] || eggListening_[i] == on) return;
  eggListening_[i] = on;
  auto tap = rt::slot(&FuDan::onEggTap, this);
  if (on) {
    cleanup_.listen(*eggs_[i], rt::PointerEvent::CLICK, tap);
  } else {
    cleanup_.unlisten(*eggs_[i], rt::PointerEvent::CLICK, tap);
  }
}

void FuDan::listenBaby(int i, bool on) {
  if (!hatches_[i] || babyListening_[i] == on) return;
  babyListening_[i] = on;
  auto tap = rt::slot(&FuDan::onBabyTap, this);
  if (on) {
    cleanup_.listen(*hatches_[i], rt::PointerEvent::CLICK, tap);
  } else {
    cleanup_.unlisten(*hatches_[i], rt::PointerEvent::CLICK, tap);
  }
}

void FuDan::onEggTap(rt::PointerEvent& e) {
  if (isDestroyed) return;
  // The listener sits on the slot clip, so currentTarget() is the slot even when the finger hits
  // something inside it.
  int i = 0;
  while (i < kEggs && eggs_[i].get() != e.currentTarget()) ++i;
  if (i == kEggs || !eggListening_[i]) return;
  SoundCtrller::getInstance().stopFx(FX_INTRO_HATCH);
  listenEgg(i, false);
  // The frame has to change before firstClip() is asked: on frame 1 the first child is still the
  // egg.
  eggs_[i]->gotoAndStop(HATCHING);
  auto& hatch = hatches_[i];
  hatch = firstClip(eggs_[i]);
  if (!hatch) return;
  hatch->stop();
  auto animal = hatch->child<rt::MovieClip>(kAnimal);
  if (animal) animal->gotoAndStop(curIdx_);
  if (auto shell = std::dynamic_pointer_cast<rt::MovieClip>(Art::childAt(hatch, kShellIndex))) {
    if (auto crack = shell->child<rt::MovieClip>(kCrack)) crack->gotoAndStop(curIdx_);
    if (auto ke = shell->child<rt::MovieClip>(kShell)) ke->gotoAndStop(curIdx_);
  }
  if (auto baby = firstClip(animal)) {
    // The variant's frame comes first, because the state clip is looked up inside the baby as that
    // frame shows it.
    baby->gotoAndStop(count_);
    if (auto state = firstClip(baby)) state->gotoAndStop(COMING_OUT);
  }
  // Kept per slot because count_ moves on with the next egg. If the third egg is tapped first and
  // the first egg second, variants_ becomes {2, 0, 1, 0}.
  variants_[i] = count_;
  ++count_;
  showedEgg_.add(hatch, rt::slot(&FuDan::onHatched, this), kHatchFrame, rt::slot(&FuDan::onHatchFrame, this));
}

void FuDan::onHatchFrame(rt::MovieClip& hatch) {
  int i = slotOfHatch(&hatch);
  if (isDestroyed || i < 0) return;
  if (auto shell = std::dynamic_pointer_cast<rt::MovieClip>(Art::childAt(hatches_[i], kShellIndex))) {
    shell->gotoAndStop(curIdx_);
  }
  sayLine(i);
}

void FuDan::onHatched(rt::MovieClip& hatch) {
  int i = slotOfHatch(&hatch);
  if (isDestroyed || i < 0) return;
  if (auto state = stateClip(i)) state->gotoAndStop(WAITING);
  // The baby takes taps only from here on, so a tap during the hatching does nothing.
  listenBaby(i, true);
}

void FuDan::onBabyTap(rt::PointerEvent& e) {
  if (isDestroyed) return;
  // The tap is heard on the whole hatching clip, not just on the baby. A target that is no movie
  // clip casts to null, which slotOfHatch() answers with -1.
  int i = slotOfHatch(dynamic_cast<const rt::MovieClip*>(e.currentTarget()));
  if (i < 0 || !babyListening_[i]) return;
  listenBaby(i, false);
  auto state = stateClip(i);
  if (!state) return;
  // The walk-off clip is the first child on the LEAVING frame, so the state has to be switched
  // before that child is fetched. slotOfLeave() later relies on the same parent and child pair.
  state->gotoAndStop(LEAVING);
  goOutAnimals_.add(firstClip(state), rt::slot(&FuDan::onLeft, this), kLeaveLineFrame,
                    rt::slot(&FuDan::onLeaveFrame, this));
}

void FuDan::onLeaveFrame(rt::MovieClip& leave) {
  int i = slotOfLeave(leave);
  if (isDestroyed || i < 0) return;
  sayLine(i);
}

void FuDan::onLeft(rt::MovieClip& leave) {
  int i = slotOfLeave(leave);
  if (isDestroyed || i < 0 || !view) return;
  auto state = stateClip(i);
  // Both rectangles are taken in the root view's coordinates, as walkOf() needs them to be
  // comparable.
  Walk walk = walkOf(state->getBounds(view.get()), ScreenSolution::getInstance().getViewport(*view));
  if (walk.direction > 0) {
    // The babies face left: one that leaves by the right turns round where it stands.
    auto parent = state->parent();
    // Negating the scale mirrors the clip about its own origin, which shifts its box unless the
    // origin is in the middle. With the origin at 500 and a box of 500..600, the mirrored box is
    // 400..500, so x grows by 550 - 450 = 100 and the centre stays put.
    rt::Rect before = state->getBounds(parent);
    state->setScaleX(-state->scaleX());
    rt::Rect after = state->getBounds(parent);
    state->setX(state->x() + (before.x + before.width / 2) - (after.x + after.width / 2));
  }
  movedArr_.push_back({state, walk.distance, walk.direction});
}

void FuDan::onTick(nlohmann::json& payload) {
  if (isDestroyed) return;
  // Walking goes first, so a baby whose leaving animation ends in this tick takes its first step
  // in the next one. The walk can also complete the game, hence the second isDestroyed test before
  // anything is stepped.
  walk(tickerDt(payload));
  if (isDestroyed) return;
  goOutAnimals_.step();
  showedEgg_.step();
}

// At 16 ms a tick moves each baby 1.6 px, so a distance of 600 takes about 375 ticks. Arrivals are
// only counted in the loop and win() is called after it, since completing can lead to destroy(),
// which clears the list being iterated.
void FuDan::walk(double dt) {
  double step = kWalkSpeed * dt;
  int arrived = 0;
  for (auto it = movedArr_.begin(); it != movedArr_.end();) {
    // The distance runs down even when the clip is gone, so a freed baby still counts as arrived.
    if (auto state = it->view.lock()) state->setX(state->x() + it->direction * step);
    it->distance -= step;
    if (it->distance > 0) {
      ++it;
      continue;
    }
    it = movedArr_.erase(it);
    ++arrived;
  }
  if (arrived == 0) return;
  completeCount_ += arrived;
  if (completeCount_ >= kEggs) win();
}

void FuDan::win() {
  if (int task = taskOf(curIdx_)) DailyTaskController::getInstance().checkTask(task);
  OperatorHint::getInstance().stop();
  taskComplete();
}

// Looked up afresh on each call instead of being stored, because the clips below the hatching clip
// depend on the frames their parents show.
std::shared_ptr<rt::MovieClip> FuDan::stateClip(int i) const {
  if (!hatches_[i]) return nullptr;
  return firstClip(firstClip(hatches_[i]->getChild<rt::MovieClip>(kAnimal)));
}

int FuDan::slotOfHatch(const rt::MovieClip* hatch) const {
  if (!hatch) return -1;
  for (int i = 0; i < kEggs; ++i) {
    if (hatches_[i].get() == hatch) return i;
  }
  return -1;
}

int FuDan::slotOfLeave(const rt::MovieClip& leave) const {
  for (int i = 0; i < kEggs; ++i) {
    auto state = stateClip(i);
    if (state && leave.parent() == state.get()) return i;
  }
  return -1;
}

void FuDan::sayLine(int i) {
  // Variant 0 marks a slot that has not hatched and has no line.
  if (variants_[i] > 0) SoundCtrller::getInstance().showFxNow(lineId(curIdx_, variants_[i]));
}

void FuDan::destroy() {
  SubGame::destroy();
  cleanup_.close();
  eggListening_ = {};
  babyListening_ = {};
  // ticking_ is false when init() returned early for want of a view, and after a first destroy(),
  // so the listener is removed only if it was added.
  if (ticking_) Ticker::getInstance().removeListener(rt::slot(&FuDan::onTick, this));
  ticking_ = false;
  // The empty script replaces onIntroEnd(), which holds a plain pointer to this game, in case the
  // timeline outlives it.
  if (content_) content_->addFrameScript(content_->totalFrames(), {});
  showedEgg_.clear();
  goOutAnimals_.clear();
  movedArr_.clear();
}
