/*
 * Runs each hunt as a chain of callbacks: tweens and delayed calls lead to stepped animations,
 * whose end handlers start the next link. initUI() deals the animals and resets the clips,
 * startGame() starts the walk and the hiding timer, and from then on smoke ends, taps and jump
 * ends drive the game. Clip frames carry the animal's number from place to figure to answer card,
 * so no separate lookup is kept. sId_ counts accepted taps and count_ counts finished jumps; both
 * pick clips by order of finding, not by walker.
 */
#include "abc_animals/subgames/seek/HideAndSeek.h"

#include "controller/DailyTaskController.h"
#include "controller/OperatorHint.h"
#include "controller/ScreenSolution.h"
#include "controller/sound/SoundCtrller.h"
#include "runtime/anim/Tween.h"
#include "subgames/FirstClip.h"
#include "subgames/Parking.h"
#include "subgames/RandomOrder.h"
#include "subgames/SpokenWord.h"

namespace abc_animals {

const std::array<std::string, HideAndSeek::kAnimals> HideAndSeek::WORDS = {"Owl",   "Rabbit", "Wolf",  "Fox",
                                                                           "Zebra", "Deer",   "Panda", "Giraffe"};

namespace {

// Times are in milliseconds. The last walker starts at 4 * 1000 = 4000 and arrives at 4500, before
// the hiding begins at 6000; a longer walk or stagger has to keep that gap.
constexpr double kWalkMs = 500;
constexpr double kWalkStagger = 1000;
constexpr double kHideAfterMs = 6000;
constexpr double kHideFirstMs = 300;
constexpr double kHideStagger = 200;
constexpr double kFigureMs = 500;
constexpr double kNextMs = 2000;
constexpr int kNotFound = 1;

}  // namespace

HideAndSeek::HideAndSeek(std::shared_ptr<rt::MovieClip> view) : SubGame(std::move(view)) {}

HideAndSeek::~HideAndSeek() = default;

// Gives null without a view, so users of the stored clips test them before use.
std::shared_ptr<rt::MovieClip> HideAndSeek::numbered(const char* prefix, int n) const {
  return view ? view->child<rt::MovieClip>(prefix + std::to_string(n)) : nullptr;
}

void HideAndSeek::init() {
  std::vector<std::string> ids = {FX_INTRO_HIDE_AND_SEEK, FX_HAS_RIGHT, FX_HAS_HIDE};
  for (const auto& word : WORDS) ids.push_back(SpokenWord::id(word));
  cleanup_.sounds(ids);
  if (!view) return;
  for (int i = 0; i < kWalkers; ++i) {
    walkers_[i] = numbered("d", i + 1);
    figures_[i] = numbered("ani", i + 1);
    smokes_[i] = numbered("smoke", i + 1);
    // The resting positions must be read before initUI() parks the walkers off to the left, or the
    // parked x would become their destination.
    if (walkers_[i]) positions_[i] = {walkers_[i]->x(), walkers_[i]->y()};
    cleanup_.tweens(walkers_[i]);
    cleanup_.tweens(figures_[i]);
  }
  for (int p = 0; p < kPlaces; ++p) places_[p] = numbered("p", p + 1);
  answerView_ = view->child<rt::MovieClip>("answerView");
  initUI();
}

void HideAndSeek::initUI() {
  animals_.clear();
  for (int n = 1; n <= kAnimals; ++n) animals_.push_back(n);
  // Cutting a shuffled 1..8 down to four entries guarantees four different animals, which lets
  // onJumpEnd() find a card by its frame alone.
  RandomOrder::shuffle(animals_);
  animals_.resize(kWalkers);
  hidePlaces_ = {};
  smokePlace_ = {};
  if (answerView_) answerView_->setY(ScreenSolution::getInstance().getTopLeft(*view).y + kPanelBelowTop);
  double parked = Parking::left(*view);
  for (int i = 0; i < kWalkers; ++i) {
    int animal = animals_[i];
    if (walkers_[i]) {
      walkers_[i]->gotoAndStop(animal);
      walkers_[i]->setX(parked);
      walkers_[i]->setVisible(true);
    }
    if (figures_[i]) figures_[i]->gotoAndStop(animal);
    if (smokes_[i]) smokes_[i]->gotoAndStop(kSmokeRest);
    if (auto slot = answerView_ ? answerView_->child<rt::MovieClip>("s" + std::to_string(i + 1)) : nullptr) {
      slot->gotoAndStop(animal);
      if (auto card = firstClip(slot)) card->gotoAndStop(kNotFound);
    }
  }
  for (int p = 0; p < kPlaces; ++p) {
    // Drops a listener left on a place that was not tapped, before its frame goes back to empty.
    listenPlace(p + 1, false);
    if (!places_[p]) continue;
    places_[p]->gotoAndStop(kEmptyPlace);
    places_[p]->setVisible(true);
  }
  count_ = 0;
  sId_ = 1;
}

void HideAndSeek::onStart() {
  if (isDestroyed) return;
  // The first hunt uses the deal already made by init(); only later hunts call initUI() again from
  // goNext().
  tId_ = 1;
  startGame();
}

void HideAndSeek::startGame() {
  for (int i = 0; i < kWalkers; ++i) {
    if (!walkers_[i]) continue;
    // Targets are taken in reverse: walker 0 leaves first and goes to the x of `d4`, walker 3
    // leaves last and stops at that of `d1`. Only x is tweened, so y stays as it is in the art.
    double to = positions_[kWalkers - 1 - i].x;
    rt::Tween::to(walkers_[i], kWalkMs, {{"x", to}},
                  {.delay = kWalkStagger * (i + 1),
                   .onComplete = rt::Slot::of([this, i](const rt::Slot::Payload&) { onArrived(i); }, this)});
  }
  cleanup_.later(kHideAfterMs, rt::slot(&HideAndSeek::doHide, this));
}

void HideAndSeek::onArrived(int walker) {
  if (isDestroyed) return;
  SpokenWord::say(WORDS[animals_[walker] - 1]);
}

void HideAndSeek::doHide() {
  if (isDestroyed) return;
  std::vector<int> order;
  for (int p = 1; p <= kPlaces; ++p) order.push_back(p);
  RandomOrder::shuffle(order);
  // Empties the stepped list before this hunt's puffs join it, since onSmokeEnd() reads its size
  // to decide whether the hunt is over.
  steps_.clear();
  for (int i = 0; i < kWalkers; ++i) {
    hidePlaces_[i] = order[i];
    // The four walkers vanish 500, 700, 900 and 1100 ms after this call. Their places are the
    // first four of the shuffled eight, so two animals cannot share one.
    cleanup_.later(kHideFirstMs + kHideStagger * (i + 1),
                   rt::Slot::of([this, i](const rt::Slot::Payload&) { hideObj(i); }, this));
  }
  SoundCtrller::getInstance().showFxNow(FX_INTRO_HIDE_AND_SEEK);
  OperatorHint::getInstance().start();
}

void HideAndSeek::hideObj(int walker) {
  if (isDestroyed) return;
  auto& smoke = smokes_[walker];
  int place = hidePlaces_[walker];
  if (walkers_[walker]) {
    walkers_[walker]->setVisible(false);
    if (smoke) smoke->setPosition(walkers_[walker]->x(), walkers_[walker]->y());
  }
  if (smoke) {
    smoke->setVisible(true);
    smoke->gotoAndStop(1);
    // A nonzero entry marks this puff as a hiding one and tells onSmokeEnd() which place to
    // reveal.
    smokePlace_[walker] = place;
    steps_.add(smoke, rt::slot(&HideAndSeek::onSmokeEnd, this));
  }
  if (auto& p = places_[place - 1]) {
    // The place already takes the animal's frame here but stays invisible until the puff ends.
    p->gotoAndStop(animals_[walker]);
    p->setVisible(false);
  }
  SoundCtrller::getInstance().showFxNow(FX_HAS_HIDE);
}

// Serves both kinds of puff. With a place number in smokePlace_ it reveals that place and opens it
// for taps; with 0 it belongs to a find and may end the hunt.
void HideAndSeek::onSmokeEnd(rt::MovieClip& smoke) {
  if (isDestroyed) return;
  int i = 0;
  while (i < kWalkers && smokes_[i].get() != &smoke) ++i;
  if (i == kWalkers) return;
  if (int place = smokePlace_[i]) {
    smokePlace_[i] = 0;
    if (places_[place - 1]) places_[place - 1]->setVisible(true);
    listenPlace(place, true);
    return;
  }
  // Counting four finds is not enough: puffs or jumps of quick earlier finds may still be
  // stepping, and the next deal would reset their clips under them.
  if (count_ >= kWalkers && steps_.size() == 0) {
    OperatorHint::getInstance().stop();
    cleanup_.later(kNextMs, rt::slot(&HideAndSeek::goNext, this));
  }
}

// listening_ mirrors the registered listeners, so repeated calls with the same state do nothing
// and a place cannot be given two tap listeners.
void HideAndSeek::listenPlace(int place, bool on) {
  auto& clip = places_[place - 1];
  if (!clip || listening_[place - 1] == on) return;
  listening_[place - 1] = on;
  auto tap = rt::slot(&HideAndSeek::onPlaceTap, this);
  if (on) {
    cleanup_.listen(*clip, rt::PointerEvent::CLICK, tap);
  } else {
    cleanup_.unlisten(*clip, rt::PointerEvent::CLICK, tap);
  }
}

void HideAndSeek::onPlaceTap(rt::PointerEvent& e) {
  // At most four taps are accepted per hunt, as there are four figures; sId_ is 5 after the last.
  if (isDestroyed || sId_ > kWalkers) return;
  int p = 0;
  while (p < kPlaces && places_[p].get() != e.currentTarget()) ++p;
  if (p == kPlaces || !listening_[p]) return;
  // Closing the place first keeps a second tap from using up another figure.
  listenPlace(p + 1, false);
  // The frame has to be read before the place is set to empty, because it is the only record used
  // here of who was hiding.
  int animal = places_[p]->currentFrame();
  int f = sId_ - 1;
  ++sId_;
  places_[p]->gotoAndStop(kEmptyPlace);
  auto& figure = figures_[f];
  if (!figure) return;
  figure->setVisible(true);
  figure->gotoAndStop(animal);
  if (auto jump = firstClip(figure)) jump->gotoAndStop(1);
  figure->setPosition(places_[p]->x(), places_[p]->y() - kFigureAbove);
  rt::Tween::to(figure, kFigureMs, {{"x", kFigureStop.x}, {"y", kFigureStop.y}},
                {.onComplete = rt::Slot::of([this, f](const rt::Slot::Payload&) { onFigureArrived(f); }, this)});
}

void HideAndSeek::onFigureArrived(int f) {
  if (isDestroyed || !figures_[f]) return;
  int animal = figures_[f]->currentFrame();
  if (animal >= 1 && animal <= kAnimals) SpokenWord::say(WORDS[animal - 1]);
  // The jump is stepped only after the flight, so onJumpEnd() finds the figure at its stop.
  steps_.add(firstClip(figures_[f]), rt::slot(&HideAndSeek::onJumpEnd, this));
}

void HideAndSeek::onJumpEnd(rt::MovieClip& jump) {
  if (isDestroyed) return;
  auto figure = dynamic_cast<rt::MovieClip*>(jump.parent());
  if (!figure || count_ >= kWalkers) return;
  ++count_;
  // The nth find reuses the nth smoke clip, whichever walker it covered earlier. Writing 0 to
  // smokePlace_ makes its end count as a find.
  if (auto& smoke = smokes_[count_ - 1]) {
    smoke->gotoAndStop(1);
    smoke->setPosition(figure->x(), figure->y());
    smoke->setVisible(true);
    smokePlace_[count_ - 1] = 0;
    steps_.add(smoke, rt::slot(&HideAndSeek::onSmokeEnd, this));
  }
  figure->setVisible(false);
  SoundCtrller::getInstance().showFxNow(FX_HAS_RIGHT);
  for (int n = 1; n <= kWalkers && answerView_; ++n) {
    auto slot = answerView_->child<rt::MovieClip>("s" + std::to_string(n));
    if (!slot || slot->currentFrame() != figure->currentFrame()) continue;
    // Moves the card from frame 1 (not found) to frame 2 (found).
    if (auto card = firstClip(slot)) card->nextFrame();
    break;
  }
}

void HideAndSeek::goNext() {
  if (isDestroyed) return;
  // With two hunts, tId_ 1 deals again and tId_ 2 falls through to the task report and completion.
  if (tId_ < kHunts) {
    ++tId_;
    initUI();
    startGame();
    return;
  }
  DailyTaskController::getInstance().checkTask(DailyTaskController::TASK_HIDE_AND_SEEK);
  taskComplete();
}

void HideAndSeek::destroy() {
  SubGame::destroy();
  cleanup_.close();
  // Makes tappable() answer false for every place from now on.
  listening_ = {};
  steps_.clear();
}

}  // namespace abc_animals
