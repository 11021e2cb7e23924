/*
 * Gives the shared silhouette game its forest rules: which animal each slot shows, where it
 * belongs, and how a hit and the end are played. arrange picks the slot frames, and targetOf later
 * reads those frames back through configs, so the two must agree. A hit runs from placed to
 * onFillEnd, which asks the base for the next animal.
 */
#include "abc_animals/subgames/pinjianying/PinJianYing.h"

#include "controller/DailyTaskController.h"
#include "controller/OperatorHint.h"
#include "controller/sound/SoundCtrller.h"
#include "subgames/FirstClip.h"
#include "subgames/RandomOrder.h"

const std::array<std::string, SilhouetteGame::kAnimals> PinJianYing::WORDS = {"Horse",  "Koala",  "Bird",
                                                                              "Elephant", "Monkey", "Squirrel"};
const std::array<double, SilhouetteGame::kAnimals> PinJianYing::ws = {270, 308, 177, 551, 289, 257};
// Slot `a2` at frame 2 shows configs[1][1] = 5, the monkey.
const std::array<std::vector<int>, SilhouetteGame::kAnimals> PinJianYing::configs = {
    {{1, 4}, {2, 5, 6}, {2, 5, 6}, {3}, {2, 5, 6}, {1, 4}}};

PinJianYing::PinJianYing(std::shared_ptr<rt::MovieClip> view)
    : SilhouetteGame(std::move(view), WORDS, ws, DailyTaskController::TASK_MATCH_SHAPE_FOREST) {}

void PinJianYing::arrange() {
  auto big = RandomOrder::shuffled(std::vector<int>{1, 2});
  // The three small slots share one list, so different frames mean different animals: {3, 1, 2}
  // puts 6 on `a2`, 2 on `a3` and 5 on `a5`.
  auto small = RandomOrder::shuffled(std::vector<int>{1, 2, 3});
  const std::array<std::pair<int, int>, 6> frames = {
      {{1, big[0]}, {6, big[1]}, {2, small[0]}, {3, small[1]}, {5, small[2]}, {kBirdSlot, 1}}};
  for (auto [n, frame] : frames) {
    if (slots[n - 1]) slots[n - 1]->gotoAndStop(frame);
  }
}

SilhouetteGame::Target PinJianYing::targetOf(int id) const {
  if (id == kBird) {
    auto& bird = slots[kBirdSlot - 1];
    if (!bird) return {};
    // The slot is itself the silhouette, so there is no child offset to add.
    return {kBirdSlot, bird, {bird->x(), bird->y()}};
  }
  for (int n = 1; n <= kAnimals; ++n) {
    auto& slot = slots[n - 1];
    if (n == kBirdSlot || !slot) continue;
    const auto& frames = configs[n - 1];
    int frame = slot->currentFrame();
    // The range test must come first, as it guards the index into the slot's list.
    if (frame < 1 || frame > static_cast<int>(frames.size()) || frames[frame - 1] != id) continue;
    auto silhouette = firstClip(slot);
    if (!silhouette) return {};
    // The sum brings the silhouette into the coordinates of `animals`, where the dragged clip also
    // lives.
    return {n, silhouette, {slot->x() + silhouette->x(), slot->y() + silhouette->y()}};
  }
  return {};
}

void PinJianYing::placed(const Target& target) {
  steps.addState(target.silhouette, FILLING, rt::slot(&PinJianYing::onFillEnd, this));
  if (auto& sparkle = sparkles[target.slot - 1]) {
    sparkle->setVisible(true);
    sparkle->gotoAndStop(1);
    // The empty callback leaves the advance to onFillEnd alone, so one placement brings one
    // animal.
    steps.add(sparkle, {});
  }
  SoundCtrller::getInstance().showFxNow(FX_JIANYING_RIGHT);
}

void PinJianYing::onFillEnd(rt::MovieClip& filling) {
  if (isDestroyed) return;
  if (auto silhouette = dynamic_cast<rt::MovieClip*>(filling.parent())) silhouette->gotoAndStop(FILLED);
  goNext();
}

void PinJianYing::finish() {
  OperatorHint::getInstance().stop();
  stopPresses();
  DailyTaskController::getInstance().checkTask(taskId);
  taskComplete();
}
