/*
 * Gives the shared silhouette game its undersea rules, with six animals free to land on any slot.
 * A slot's frame number is the animal's id, so arrange and targetOf need no table between them. A
 * hit moves on when its sparkle ends, and finish starts the scenery and leaves the completion to a
 * delayed call.
 */
#include "abc_animals/subgames/pinjianying/PinJianYing2.h"

#include "controller/DailyTaskController.h"
#include "controller/OperatorHint.h"
#include "controller/sound/SoundCtrller.h"
#include "subgames/FirstClip.h"
#include "subgames/RandomOrder.h"

const std::array<std::string, SilhouetteGame::kAnimals> PinJianYing2::WORDS = {"Jellyfish", "Shrimp", "Conch",
                                                                               "Fish",      "Crab",   "Clam"};
const std::array<double, SilhouetteGame::kAnimals> PinJianYing2::ws = {337, 247, 353, 226, 280, 296};

namespace {
constexpr double kMissOvershoot = 2;
}

PinJianYing2::PinJianYing2(std::shared_ptr<rt::MovieClip> view)
    : SilhouetteGame(std::move(view), WORDS, ws, DailyTaskController::TASK_MATCH_SHAPE_UNDERSEA) {}

void PinJianYing2::arrange() {
  // An order beginning with 4 stops `a1` at frame 4, which makes it the place for the fish.
  auto order = RandomOrder::shuffled(std::vector<int>{1, 2, 3, 4, 5, 6});
  for (int n = 1; n <= kAnimals; ++n) {
    if (slots[n - 1]) slots[n - 1]->gotoAndStop(order[n - 1]);
  }
  for (int n = 1; n <= kDecorations; ++n) {
    // These come from the view, while the slots come from `animals`; the shared names `a1`..`a6`
    // mean different clips. They stand still until finish.
    decorations[n - 1] = view->child<rt::MovieClip>("a" + std::to_string(n));
    if (decorations[n - 1]) decorations[n - 1]->stop();
  }
}

SilhouetteGame::Target PinJianYing2::targetOf(int id) const {
  for (int n = 1; n <= kAnimals; ++n) {
    auto& slot = slots[n - 1];
    if (!slot || slot->currentFrame() != id) continue;
    auto silhouette = firstClip(slot);
    if (!silhouette) return {};
    return {n, silhouette, {slot->x() + silhouette->x(), slot->y() + silhouette->y()}};
  }
  return {};
}

rt::Ease PinJianYing2::missEase() const { return rt::Ease::backOut(kMissOvershoot); }

void PinJianYing2::placed(const Target& target) {
  target.silhouette->gotoAndStop(FILLING);
  if (auto& sparkle = sparkles[target.slot - 1]) {
    sparkle->setVisible(true);
    sparkle->gotoAndStop(1);
    steps.add(sparkle, rt::slot(&PinJianYing2::onSparkleEnd, this));
  } else {
    // Without a sparkle no end callback would come, so the next animal is called here.
    goNext();
  }
  SoundCtrller::getInstance().showFxNow(FX_JIANYING_RIGHT);
}

void PinJianYing2::onSparkleEnd() {
  if (isDestroyed) return;
  goNext();
}

void PinJianYing2::finish() {
  stopPresses();
  for (auto& decoration : decorations) {
    if (decoration) decoration->play();
  }
  DailyTaskController::getInstance().checkTask(taskId);
  OperatorHint::getInstance().stop();
  // The delay lets the decorations be seen moving before the game completes.
  cleanup.later(kCompleteMs, rt::slot(&PinJianYing2::onCompleteLater, this));
}

void PinJianYing2::onCompleteLater() {
  if (isDestroyed) return;
  taskComplete();
}
