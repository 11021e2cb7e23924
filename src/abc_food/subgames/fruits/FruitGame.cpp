/*
 * Moves each tapped fruit from the tree to the ground and off the screen, using a separate clip
 * for each half of the trip. A press hides the tree clip and puts its ground twin in the same
 * place, in the moving list. From there the twin's speeds tell its phase: a y speed while falling,
 * none while its run animation is stepped, an x speed while leaving. Two ticker listeners work
 * side by side, one for the moving fruits and one for the idle hint, and both are switched through
 * guarded on/off methods.
 */
#include "abc_food/subgames/fruits/FruitGame.h"

#include <algorithm>

#include "controller/DailyTaskController.h"
#include "controller/ScreenSolution.h"
#include "controller/sound/SoundCtrller.h"
#include "core/Ticker.h"
#include "runtime/anim/Tween.h"
#include "runtime/app/Random.h"
#include "subgames/FirstClip.h"
#include "subgames/RandomOrder.h"
#include "subgames/SpokenWord.h"

const std::array<std::string, FruitGame::kFruits> FruitGame::words = {"cherry", "lemon", "peach",
                                                                      "pear",   "apple", "tangerine"};

namespace {

constexpr int kLineCount = 4;
constexpr double kPopDelay = 100;
constexpr double kPopSpread = 300;
constexpr double kPopMs = 500;
constexpr double kPopOvershoot = 2;
constexpr int kMirroredKinds[] = {2, 5};

}  // namespace

FruitGame::FruitGame(std::shared_ptr<rt::MovieClip> view) : SubGame(std::move(view)) {}

std::string FruitGame::lineId(int kind, int line) {
  if (kind < 1 || kind > kFruits) return {};
  return "FX_" + SpokenWord::key(words[kind - 1]) + "_" + std::to_string(line);
}

// The comparison is strict: a lemon (kind 2) at x 1000 is mirrored, one at exactly 1162 is not,
// and a peach (kind 3) is not mirrored at either place.
bool FruitGame::fallsMirrored(int kind, double x) {
  bool turns = std::find(std::begin(kMirroredKinds), std::end(kMirroredKinds), kind) != std::end(kMirroredKinds);
  return turns && x < kMiddleX;
}

int FruitGame::taskOf(int kind) {
  if (kind == 5) return DailyTaskController::TASK_PICK_APPLES;
  if (kind == 6) return DailyTaskController::TASK_PICK_ORANGE;
  return 0;
}

std::vector<int> FruitGame::drawLines() {
  std::vector<int> first = RandomOrder::shuffled(std::vector<int>{1, 2, 3, 4});
  // The two extras come from one shuffle and so differ from each other, which means no line is
  // used more than twice: first = {3, 1, 4, 2} gives {1, 2, 3, 4, 4, 2}.
  std::vector<int> six = {1, 2, 3, 4, first[2], first[3]};
  return RandomOrder::shuffled(six);
}

void FruitGame::init() {
  bag = std::make_unique<VariantBag>(VariantBag::FRUIT);
  // Kind and lines are drawn before the view check, so kind() and lineNumbers() hold real values
  // even without a view.
  curIdx = bag->take();
  lines = drawLines();
  cleanup.sounds({FX_TAN_TIAO});
  for (int kind = 1; kind <= kFruits; ++kind) {
    for (int line = 1; line <= kLineCount; ++line) cleanup.sounds({lineId(kind, line)});
  }
  if (!view) return;
  auto& random = rt::Random::instance();
  auto press = rt::slot(&FruitGame::onFruitPress, this);
  for (int n = 1; n <= kFruits; ++n) {
    auto fruit = view->child<rt::MovieClip>("s" + std::to_string(n));
    treeFruits[n - 1] = fruit;
    if (fruit) {
      // The kind's frame must be set before firstClip() is asked for the wiggle, since the child
      // belongs to the frame being shown.
      fruit->gotoAndStop(curIdx);
      if (auto wiggle = firstClip(fruit)) wiggle->gotoAndStop(kWiggleFrames);
      tree.push_back(fruit);
      setProps(fruit.get(), {{"scaleX", 0}, {"scaleY", 0}});
      cleanup.tweens(fruit);
      // The random part spreads the starts between 100 and 400 ms; a draw of 0.5 gives a delay of
      // 250 ms.
      rt::Tween::to(fruit, kPopMs, {{"scaleX", 1}, {"scaleY", 1}},
                    {.ease = rt::Ease::backOut(kPopOvershoot), .delay = kPopDelay + random.next01() * kPopSpread});
      cleanup.listen(*fruit, rt::PointerEvent::MOUSE_DOWN, press);
    }
    auto ground = view->child<rt::MovieClip>("f" + std::to_string(n));
    groundFruits[n - 1] = ground;
    if (ground) {
      ground->gotoAndStop(curIdx);
      setProps(ground.get(), {{"visible", false}});
      if (auto run = firstClip(ground)) run->gotoAndStop(1);
    }
  }
  cardView = view->child<rt::MovieClip>("cardView");
  if (cardView) {
    // The card rests on frame 1: played from there it goes through once and stops back on it.
    cardView->addFrameScript(1, rt::Slot::of(
                                    [weak = std::weak_ptr<rt::MovieClip>(cardView)](const rt::Slot::Payload&) {
                                      // The card holds this script, so the script refers back to
                                      // it weakly; an owning pointer would make the card keep
                                      // itself alive.
                                      if (auto card = weak.lock()) card->stop();
                                    },
                                    this));
    cardView->gotoAndStop(1);
    auto inner = cardView->child<rt::MovieClip>("cardView");
    if (auto title = inner ? inner->child<rt::MovieClip>("titleView") : nullptr) title->gotoAndStop(curIdx);
  }
  auto& fit = ScreenSolution::getInstance();
  // Both edges are taken in the view's coordinates, the same ones in which the ground fruits' x is
  // compared in onMoveTick().
  left = fit.getTopLeft(*view).x;
  right = fit.getTopRight(*view).x;
}

void FruitGame::onStart() {
  if (isDestroyed) return;
  idleMs = 0;
  wiggler.reset();
  idleWatch(true);
}

int FruitGame::numberOf(const rt::EventDispatcher* tapped) const {
  for (int n = 0; n < kFruits; ++n) {
    if (treeFruits[n] && treeFruits[n].get() == tapped) return n + 1;
  }
  return 0;
}

void FruitGame::onFruitPress(rt::PointerEvent& e) {
  if (isDestroyed) return;
  int n = numberOf(e.currentTarget());
  if (n == 0) return;
  auto fruit = treeFruits[n - 1];
  SoundCtrller::getInstance().showFxNow(FX_TAN_TIAO);
  // A tap on the hinting fruit ends the hint here, because its end handler will not run once the
  // step is removed. With wiggler left set, onIdleTick() would return early from then on.
  if (wiggler == fruit) {
    auto wiggle = firstClip(fruit);
    steps.remove(wiggle.get());
    if (wiggle) wiggle->gotoAndStop(1);
    wiggler.reset();
  }
  std::erase(tree, fruit);
  if (tree.empty()) idleWatch(false);
  idleMs = 0;
  // Each fruit can be pressed once; a second press would put the same ground clip into moving
  // twice and count it twice.
  cleanup.unlisten(*fruit, rt::PointerEvent::MOUSE_DOWN, rt::slot(&FruitGame::onFruitPress, this));
  if (cardView) {
    cardView->gotoAndStop(1);
    cardView->play();
  }
  // The fruit may be tapped while it is still popping up, so that tween is stopped before the clip
  // is hidden.
  rt::Tween::killTweensOf(fruit);
  fruit->setVisible(false);
  auto& ground = groundFruits[n - 1];
  if (!ground) return;
  setProps(ground.get(), {{"x", fruit->x()},
                          {"y", fruit->y()},
                          {"visible", true},
                          {"scaleX", fallsMirrored(curIdx, fruit->x()) ? -1 : 1}});
  Fallen fallen{ground, DroppedItem(ground)};
  // Negative y is up: at 0.005 px per ms² the hop speed of 1.5 is used up after 300 ms, roughly
  // 225 px above the start, and then the fall begins.
  fallen.motion.setYSpeed(kHopSpeed, kGravity);
  moving.push_back(std::move(fallen));
  moveWatch(true);
}

void FruitGame::moveWatch(bool on) {
  // Repeated calls with the same value do nothing, so the listener is added once however many
  // fruits are moving.
  if (on == moveWatching) return;
  moveWatching = on;
  auto tick = rt::slot(&FruitGame::onMoveTick, this);
  if (on) {
    Ticker::getInstance().addListener(tick);
  } else {
    Ticker::getInstance().removeListener(tick);
  }
}

void FruitGame::idleWatch(bool on) {
  if (on == idleWatching) return;
  idleWatching = on;
  auto tick = rt::slot(&FruitGame::onIdleTick, this);
  if (on) {
    Ticker::getInstance().addListener(tick);
  } else {
    Ticker::getInstance().removeListener(tick);
  }
}

void FruitGame::onMoveTick(nlohmann::json& payload) {
  if (isDestroyed) return;
  // Walks backwards so that erasing entry i leaves the indices still to be visited unchanged.
  for (size_t i = moving.size(); i-- > 0;) {
    Fallen& fallen = moving[i];
    auto& fruit = fallen.fruit;
    fallen.motion.tick(payload);
    if (fallen.motion.hasYSpeed()) {
      if (fruit->y() < kGroundY) continue;
      // With both speeds at zero neither branch applies on later ticks, so the run animation is
      // added once per landing and the fruit waits for onRunEnd().
      fallen.motion.setYSpeed(0, 0);
      fallen.motion.setXSpeed(0, 0);
      fruit->setY(kGroundY);
      auto run = firstClip(fruit);
      steps.add(run, rt::slot(&FruitGame::onRunEnd, this), kVoiceFrame, rt::slot(&FruitGame::onVoice, this));
    } else if (fallen.motion.hasXSpeed()) {
      // A full width of margin is left on each side: with right = 2000 and a width of 200, the
      // fruit is dropped only once its x passes 2200.
      if (fruit->x() <= right + fruit->width() && fruit->x() >= left - fruit->width()) continue;
      moving.erase(moving.begin() + static_cast<std::ptrdiff_t>(i));
      if (++count < kFruits) continue;
      if (int task = taskOf(curIdx)) DailyTaskController::getInstance().checkTask(task);
      taskComplete();
      return;
    }
  }
}

void FruitGame::onVoice(const std::shared_ptr<rt::MovieClip>&) {
  // Lines are used up in the order in which the runs reach the voice frame, not by fruit number,
  // and the bound keeps spoken inside the list.
  if (isDestroyed || spoken >= lines.size()) return;
  SoundCtrller::getInstance().showFxNow(lineId(curIdx, lines[spoken++]));
}

void FruitGame::onRunEnd(const std::shared_ptr<rt::MovieClip>& run) {
  if (isDestroyed) return;
  for (auto& fallen : moving) {
    // The callback hands over only the inner animation, so the fruit is found as its parent.
    if (fallen.fruit.get() != run->parent()) continue;
    fallen.motion.setXSpeed(fallen.fruit->x() > kMiddleX ? kRunSpeed : -kRunSpeed);
  }
}

void FruitGame::onIdleTick(nlohmann::json& payload) {
  if (isDestroyed) {
    idleWatch(false);
    return;
  }
  // Time stands still during a wiggle, and idleMs was zeroed when it began, so the next hint needs
  // a further full 5000 ms.
  if (wiggler) return;
  idleMs += payload.value("dt", 0.0);
  if (idleMs < kHintIdleMs || tree.empty()) return;
  idleMs = 0;
  wiggler = tree[static_cast<size_t>(rt::Random::instance().nextInt(static_cast<int>(tree.size())))];
  auto wiggle = firstClip(wiggler);
  // Without an animation no end callback would ever clear wiggler, and hints would stop for good;
  // the choice is therefore undone.
  if (!wiggle) {
    wiggler.reset();
    return;
  }
  wiggle->gotoAndStop(1);
  steps.add(wiggle, rt::slot(&FruitGame::onWiggleEnd, this));
}

void FruitGame::onWiggleEnd() {
  if (isDestroyed) return;
  wiggler.reset();
}

void FruitGame::destroy() {
  cleanup.close();
  tree.clear();
  idleWatch(false);
  moveWatch(false);
  steps.clear();
  moving.clear();
  SubGame::destroy();
}
