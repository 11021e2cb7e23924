/*
 * Deals the cards, then runs the whole game from one ticker callback: onTick() picks the work by
 * phase_, and the end of one phase prepares the data that the next one reads. Taps draw nothing
 * themselves; onTap() only adds to the turn list and the waiting list, and the next ticks draw the
 * turns and settle the pairs. Cards, faces, moves, animals and tap flags share one index, 0 to 7,
 * while animals_ follows the order of the bar's slots. init() must have stored the package places
 * before the cards start to wander, because dealReturn() sends the cards back to them.
 */
#include "abc_animals/subgames/fanpai/FanPai.h"

#include <algorithm>

#include "controller/OperatorHint.h"
#include "controller/ScreenSolution.h"
#include "controller/TickerDt.h"
#include "controller/sound/SoundCtrller.h"
#include "core/Ticker.h"
#include "runtime/anim/Tween.h"
#include "runtime/app/Random.h"
#include "subgames/FirstClip.h"
#include "subgames/RandomOrder.h"
#include "subgames/SpokenWord.h"

// Animal id n speaks entry n - 1, and the same id is the frame shown on the card and in the bar,
// so reordering this list alone would make words and pictures disagree.
const std::array<std::string, FanPai::kAnimals> FanPai::WORDS = {"Bee", "Octopus", "Hippo", "Pig", "Dog", "Lizard"};

namespace {

constexpr int kLoopForever = 0;
constexpr int kNotFound = 1;
constexpr int kFound = 2;
constexpr double kPulseUpMs = 300;
constexpr double kPulseDownMs = 200;
constexpr double kPulseScale = 1.3;

}  // namespace

FanPai::FanPai(std::shared_ptr<rt::MovieClip> view) : SubGame(std::move(view)) {}

FanPai::~FanPai() = default;

void FanPai::init() {
  std::vector<std::string> ids = {FX_FANPAI_START, FX_FANPAI_RIGHT, FX_FANPAI_WRONG, FX_INTRO_FANPAI};
  for (const auto& word : WORDS) ids.push_back(SpokenWord::id(word));
  cleanup_.sounds(ids);
  qId_ = 0;
  // Taking the front of a shuffled list keeps the animals distinct. If the shuffle gives 4, 1, 6,
  // 2, 5, 3, the bar gets 4, 1, 6, 2 and the deal is 4, 4, 1, 1, 6, 6, 2, 2 before its own
  // shuffle.
  std::vector<int> all;
  for (int a = 1; a <= kAnimals; ++a) all.push_back(a);
  RandomOrder::shuffle(all);
  animals_.assign(all.begin(), all.begin() + kPairs);
  std::vector<int> deal;
  for (int a : animals_) deal.insert(deal.end(), {a, a});
  RandomOrder::shuffle(deal);
  std::copy(deal.begin(), deal.end(), cardAnimals_.begin());
  if (!view) return;
  for (int n = 1; n <= 2; ++n) {
    smokes_[n - 1] = view->child<rt::MovieClip>("smoke" + std::to_string(n));
    if (smokes_[n - 1]) smokes_[n - 1]->stop();
  }
  topBar_ = view->child<rt::MovieClip>("topBar");
  if (topBar_) {
    for (int i = 0; i < kPairs; ++i) {
      auto slot = topBar_->child<rt::MovieClip>("s" + std::to_string(i + 1));
      if (!slot) continue;
      slot->gotoAndStop(animals_[i]);
      if (auto mark = firstClip(slot)) mark->gotoAndStop(kNotFound);
      cleanup_.tweens(slot);
    }
    // Half of the visible top's offset is passed on to the bar: a top of 0 puts it at y 224, a top
    // of -100 at y 174.
    topBar_->setY((ScreenSolution::getInstance().getViewport(*view).y + kBarBase) / 2);
  }
  for (int i = 0; i < kCards; ++i) {
    cards_[i] = view->child<rt::MovieClip>("o" + std::to_string(i + 1));
    if (!cards_[i]) continue;
    positions_[i] = {cards_[i]->x(), cards_[i]->y()};
    faces_[i] = cards_[i]->child<rt::MovieClip>("animal");
    if (faces_[i]) faces_[i]->gotoAndStop(cardAnimals_[i]);
  }
}

void FanPai::onStart() {
  if (isDestroyed) return;
  times_ = 0;
  phase_ = FACES;
  follow(true);
  SoundCtrller::getInstance().showFxNow(FX_INTRO_FANPAI);
}

// The flag makes repeated calls harmless: the listener is added once and removed once, even when
// destroy() follows a win that has already left the ticker.
void FanPai::follow(bool on) {
  if (on == ticking_) return;
  ticking_ = on;
  auto tick = rt::slot(&FanPai::onTick, this);
  if (on) {
    Ticker::getInstance().addListener(tick);
  } else {
    Ticker::getInstance().removeListener(tick);
  }
}

// The clock restarts from 0 and time beyond the limit is dropped: if the faces phase ends at 3010
// ms, the next phase still begins at 0, not at 10.
void FanPai::setPhase(int phase) {
  phase_ = phase;
  times_ = 0;
}

void FanPai::scaleAll(double scaleX) {
  for (auto& card : cards_) {
    if (card) card->setScaleX(scaleX);
  }
}

void FanPai::showFaces(bool on) {
  for (auto& face : faces_) {
    if (face) face->setVisible(on);
  }
}

void FanPai::onTick(nlohmann::json& payload) {
  if (isDestroyed) return;
  double dt = tickerDt(payload);
  // RETURNING and PLAY are left out because they end on arrival and on the last pair, not on time;
  // each turn in play carries its own clock.
  if (phase_ == FACES || phase_ == TURNING_DOWN || phase_ == TURNING_BACK || phase_ == WANDERING ||
      phase_ == WON) {
    times_ += dt;
  }
  switch (phase_) {
    case FACES:
      if (times_ >= kFacesMs) setPhase(TURNING_DOWN);
      break;
    case TURNING_DOWN:
      // Never below 0: a negative scale would mirror the face for a frame.
      scaleAll(std::max(0.0, 1 - times_ / kTurnDownHalfMs));
      if (times_ >= kTurnDownHalfMs) {
        showFaces(false);
        setPhase(TURNING_BACK);
      }
      break;
    case TURNING_BACK:
      // At 250 ms the scale is 0.5. The last tick can push it above 1, which scaleAll(1) below
      // corrects before the cards wander.
      scaleAll(times_ / kTurnDownHalfMs);
      if (times_ >= kTurnDownHalfMs) {
        setPhase(WANDERING);
        SoundCtrller::getInstance().showFxNow(FX_FANPAI_START, kLoopForever);
        scaleAll(1);
        for (int i = 0; i < kCards; ++i) {
          if (cards_[i]) moves_[i] = wanderFrom({cards_[i]->x(), cards_[i]->y()});
        }
      }
      break;
    case WANDERING:
      // The cards move before the time check, so dealReturn() measures the ways back from where
      // they stand after this tick.
      wander(dt);
      if (times_ >= kWanderMs) {
        SoundCtrller::getInstance().stopFx(FX_FANPAI_START);
        setPhase(RETURNING);
        OperatorHint::getInstance().start();
        dealReturn();
      }
      break;
    case RETURNING:
      if (returnStep(dt)) startPlay();
      break;
    case PLAY:
      runTurns(dt);
      break;
    case WON:
      if (times_ >= kWonMs) {
        // The phase changes and the ticker is left before completion is reported, so no later tick
        // can report it again.
        phase_ = DONE;
        follow(false);
        taskComplete();
      }
      break;
    default:
      break;
  }
}

CardMove FanPai::wanderFrom(rt::Point from) const {
  auto& random = rt::Random::instance();
  double r1 = random.next01();
  double r2 = random.next01();
  // A draw of 0.5 gives the centre itself; 0.1 for x gives 1175 - 0.4 * 500 = 975.
  rt::Point to{kWanderCentre.x + (r1 - 0.5) * kWanderWidth, kWanderCentre.y + (r2 - 0.5) * kWanderHeight};
  return CardMove::toward(from, to, speed);
}

void FanPai::wander(double dt) {
  for (int i = 0; i < kCards; ++i) {
    if (!cards_[i]) continue;
    moves_[i].step(*cards_[i], dt);
    // An arrived card is not put on its target: the new way starts from where the step left it, so
    // a small overshoot causes no visible jump.
    if (moves_[i].arrived()) moves_[i] = wanderFrom({cards_[i]->x(), cards_[i]->y()});
  }
}

// Shuffles place indexes rather than points, so each place is given to exactly one card. If places
// starts with 3, card o1 goes to the place where o4 stood at first.
void FanPai::dealReturn() {
  std::vector<int> places;
  for (int p = 0; p < kCards; ++p) places.push_back(p);
  RandomOrder::shuffle(places);
  for (int i = 0; i < kCards; ++i) {
    if (cards_[i]) moves_[i] = CardMove::toward({cards_[i]->x(), cards_[i]->y()}, positions_[places[i]], speed);
  }
}

// True when every card had arrived before this tick (then nothing moves).
bool FanPai::returnStep(double dt) {
  // A missing card keeps its default move with distance 0, which counts as arrived, so it can't
  // hold up the start of play.
  bool allBack = std::all_of(moves_.begin(), moves_.end(), [](const CardMove& m) { return m.arrived(); });
  if (allBack) return true;
  for (int i = 0; i < kCards; ++i) {
    if (!cards_[i] || moves_[i].arrived()) continue;
    moves_[i].step(*cards_[i], dt);
    // The card is set on the exact place because a step can pass it: 25 px in ticks of 10 ms ends
    // 5 px too far.
    if (moves_[i].arrived()) cards_[i]->setPosition(moves_[i].target.x, moves_[i].target.y);
  }
  return false;
}

void FanPai::startPlay() {
  phase_ = PLAY;
  flippedCards_.clear();
  checkedCards_.clear();
  for (int i = 0; i < kCards; ++i) listen(i, true);
}

// listening_ mirrors the registered taps, and the early return keeps a card from being registered
// twice. onTap() and tappable() read the same flag.
void FanPai::listen(int card, bool on) {
  if (!cards_[card] || listening_[card] == on) return;
  listening_[card] = on;
  auto tap = rt::slot(&FanPai::onTap, this);
  if (on) {
    cleanup_.listen(*cards_[card], rt::PointerEvent::CLICK, tap);
  } else {
    cleanup_.unlisten(*cards_[card], rt::PointerEvent::CLICK, tap);
  }
}

void FanPai::onTap(rt::PointerEvent& e) {
  if (isDestroyed || phase_ != PLAY) return;
  auto found =
      std::find_if(cards_.begin(), cards_.end(), [&](const auto& c) { return c && c.get() == e.currentTarget(); });
  if (found == cards_.end()) return;
  int card = static_cast<int>(found - cards_.begin());
  if (!listening_[card]) return;
  flippedCards_.push_back({card, FACE_UP, 0});
  // The waiting list records the order of the taps, whichever turn is drawn first. Switching the
  // card's tap off right after keeps it from entering the list twice and being paired with itself.
  checkedCards_.push_back(card);
  listen(card, false);
}

// Newest turn first; a turn that ends leaves the list before its reaction, and turns that a reaction starts
// join the end of the list and first move on the next tick.
void FanPai::runTurns(double dt) {
  for (size_t i = flippedCards_.size(); i-- > 0;) {
    Turn& running = flippedCards_[i];
    running.times += dt;
    if (!drawTurn(running)) continue;
    // Copied because erase() ends the use of the reference, and checkCard() may append to the same
    // list. Entries that slide down or are added land at index i or higher, which this backward
    // loop doesn't visit again.
    Turn turn = running;
    flippedCards_.erase(flippedCards_.begin() + static_cast<std::ptrdiff_t>(i));
    if (turn.dir == FACE_UP) {
      int animal = cardAnimals_[turn.card];
      if (animal >= 1 && animal <= kAnimals) SpokenWord::say(WORDS[animal - 1]);
      checkCard(turn.card);
    } else {
      listen(turn.card, true);
    }
  }
}

// Draws the turn at its time; true when it has ended (the card then stands at scale 1).
bool FanPai::drawTurn(const Turn& turn) {
  auto& card = cards_[turn.card];
  auto& face = faces_[turn.card];
  if (!card) return true;
  if (turn.times < kTurnHalfMs) {
    card->setScaleX(1 - turn.times / kTurnHalfMs);
  } else {
    if (face) face->setVisible(turn.dir == FACE_UP);
    card->setScaleX((turn.times - kTurnHalfMs) / kTurnHalfMs);
  }
  if (turn.times < 2 * kTurnHalfMs) return false;
  card->setScaleX(1);
  return true;
}

void FanPai::checkCard(int card) {
  auto it = std::find(checkedCards_.begin(), checkedCards_.end(), card);
  if (it == checkedCards_.end()) return;  // settled earlier in this tick with its partner
  auto place = it - checkedCards_.begin();
  // Cards leave the list two at a time, so the places of later cards stay even or odd. With 2, 5,
  // 7 waiting, the end of 5 (place 1) settles it with 2, and 7 moves from place 2 to place 0,
  // still waiting for a partner.
  if (place % 2 == 0) return;  // waits for its partner
  int partner = *(it - 1);
  checkedCards_.erase(it - 1, it + 1);
  if (cardAnimals_[partner] == cardAnimals_[card]) {
    pairFound(partner, card);
    return;
  }
  // Both cards stay untappable until these turns end, when runTurns() registers their taps again.
  flippedCards_.push_back({card, FACE_DOWN, 0});
  flippedCards_.push_back({partner, FACE_DOWN, 0});
  SoundCtrller::getInstance().showFxNow(FX_FANPAI_WRONG);
}

void FanPai::pairFound(int partner, int card) {
  const std::array<int, 2> pair = {partner, card};
  for (int k = 0; k < 2; ++k) {
    auto& smoke = smokes_[k];
    auto& at = cards_[pair[k]];
    if (smoke && at) {
      smoke->setPosition(at->x(), at->y());
      smoke->gotoAndStop(1);
      smokeSteps_.add(smoke, {});
    }
    // A found card is only hidden. Its tap was switched off when it was turned up and is not given
    // back, so it takes no further part.
    if (at) at->setVisible(false);
  }
  int animal = cardAnimals_[card];
  for (int i = 0; i < kPairs && topBar_; ++i) {
    // The drawn animals are distinct, so one slot at most matches and the loop can stop there.
    if (animals_[i] != animal) continue;
    auto slot = topBar_->child<rt::MovieClip>("s" + std::to_string(i + 1));
    if (!slot) break;
    if (auto mark = firstClip(slot)) mark->gotoAndStop(kFound);
    rt::Tween::sequence(slot)
        .to(kPulseUpMs, {{"scaleX", kPulseScale}, {"scaleY", kPulseScale}})
        .to(kPulseDownMs, {{"scaleX", 1}, {"scaleY", 1}});
    break;
  }
  SoundCtrller::getInstance().showFxNow(FX_FANPAI_RIGHT);
  if (++qId_ < kPairs) return;
  OperatorHint::getInstance().stop();
  setPhase(WON);
}

// Both lists and the tap flags are emptied as well, so the public accessors report no running
// turn, waiting card or tappable card afterwards.
void FanPai::destroy() {
  SubGame::destroy();
  follow(false);
  cleanup_.close();
  listening_ = {};
  flippedCards_.clear();
  checkedCards_.clear();
  smokeSteps_.clear();
}
