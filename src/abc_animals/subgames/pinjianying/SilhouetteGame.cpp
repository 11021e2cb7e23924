/*
 * Runs the drag-and-match loop that the silhouette games share, leaving the layout, the targets
 * and the effects to overrides. onStart draws the first animal and plays the intro, whose last
 * frame makes the tray animal draggable. Each release either goes back to the tray or calls
 * placed, and the subclass must then call goNext once to continue. goNext draws from ids until it
 * is empty and hands over to finish.
 */
#include "abc_animals/subgames/pinjianying/SilhouetteGame.h"

#include "controller/OperatorHint.h"
#include "controller/sound/SoundCtrller.h"
#include "runtime/anim/Tween.h"
#include "subgames/RandomOrder.h"
#include "subgames/SpokenWord.h"

SilhouetteGame::SilhouetteGame(std::shared_ptr<rt::MovieClip> view, const std::array<std::string, kAnimals>& words,
                               const std::array<double, kAnimals>& ws, int taskId)
    : SubGame(std::move(view)), words(words), ws(ws), taskId(taskId) {}

SilhouetteGame::~SilhouetteGame() = default;

void SilhouetteGame::init() {
  std::vector<std::string> sounds = {FX_JIANYING_RIGHT, FX_JIANYING_SHOW, FX_INTRO_JIANYING};
  for (const auto& word : words) sounds.push_back(SpokenWord::id(word));
  cleanup.sounds(sounds);
  if (!view) return;
  animals = view->child<rt::MovieClip>("animals");
  if (!animals) return;
  animals->stop();
  for (int n = 1; n <= kAnimals; ++n) {
    slots[n - 1] = animals->child<rt::MovieClip>("a" + std::to_string(n));
    sparkles[n - 1] = animals->child<rt::MovieClip>("s" + std::to_string(n));
    if (sparkles[n - 1]) {
      sparkles[n - 1]->gotoAndStop(1);
      sparkles[n - 1]->setVisible(false);
    }
  }
  // Must precede the loop below: targetOf finds an animal by the slot frames that arrange sets.
  arrange();
  for (int n = 1; n <= kAnimals; ++n) {
    if (auto silhouette = targetOf(n).silhouette) silhouette->gotoAndStop(SHADOW);
  }
  animals->addFrameScript(animals->totalFrames(), rt::slot(&SilhouetteGame::onIntroEnd, this));
  dragAnimal = animals->child<rt::MovieClip>("dragAnimal");
  if (dragAnimal) {
    dragAnimal->gotoAndStop(1);
    drag = HomeDrag(dragAnimal);
    cleanup.tweens(dragAnimal);
  }
}

void SilhouetteGame::onStart() {
  if (isDestroyed) return;
  // Drawn from the back, so each animal comes once: {4, 1, 6, 2, 5, 3} starts with 3, then 5.
  ids = RandomOrder::shuffled(std::vector<int>{1, 2, 3, 4, 5, 6});
  curId = ids.back();
  ids.pop_back();
  if (dragAnimal) dragAnimal->gotoAndStop(curId);
  if (animals) animals->play();
  SoundCtrller::getInstance().showFxNow(FX_JIANYING_SHOW);
}

void SilhouetteGame::onIntroEnd() {
  // introEnded makes this run once; a second pass would take a new home and listen again.
  if (isDestroyed || introEnded || !animals) return;
  introEnded = true;
  animals->stop();
  if (dragAnimal) {
    // The tray pose is read where the timeline has stopped; misses and new animals return to it.
    initInfo = {dragAnimal->x(), dragAnimal->y(), dragAnimal->scaleX(), dragAnimal->scaleY(), 0, 1};
    drag.setHome({initInfo.x, initInfo.y});
    cleanup.listen(*dragAnimal, rt::PointerEvent::MOUSE_DOWN, rt::slot(&SilhouetteGame::onPress, this));
    pressing = true;
  }
  SoundCtrller::getInstance().showFxNow(FX_INTRO_JIANYING);
  OperatorHint::getInstance().start();
}

void SilhouetteGame::onPress(rt::PointerEvent& e) {
  if (isDestroyed || !dragAnimal || curId < 1) return;
  if (!drag.dragging()) {
    // The grip is taken at the tray pose, then the animal takes its dragged width.
    drag.grab(e, {}, rt::slot(&SilhouetteGame::onStop, this));
    // Scale 1 comes first so that the tray scale stays out of the measured width. A wanted 270
    // over a measured 540 gives 0.5, and a width of 0 is not divided by.
    dragAnimal->setScale(1);
    double width = dragAnimal->width();
    if (width > 0) dragAnimal->setScale(ws[curId - 1] / width);
  } else {
    drag.grab(e, {}, rt::slot(&SilhouetteGame::onStop, this));
  }
  auto& sound = SoundCtrller::getInstance();
  sound.stopFx(FX_INTRO_JIANYING);
  SpokenWord::say(words[curId - 1]);
}

void SilhouetteGame::onStop(MovedItemEvent&) {
  if (isDestroyed || !dragAnimal) return;
  Target target = targetOf(curId);
  // Slot 0 means that no target was found; a distance equal to the radius is a miss.
  if (target.slot > 0 && drag.distanceTo(target.point) < kPlaceRadius) {
    dragAnimal->setVisible(false);
    placed(target);
    return;
  }
  // onPress changed the size, so the scale travels back together with the position.
  rt::Tween::to(dragAnimal, kTrayMs,
                {{"x", initInfo.x}, {"y", initInfo.y}, {"scaleX", initInfo.scaleX}, {"scaleY", initInfo.scaleY}},
                {.ease = missEase()});
}

void SilhouetteGame::toTray() {
  // A tween still running would overwrite the pose set below.
  rt::Tween::killTweensOf(dragAnimal);
  dragAnimal->setPosition(initInfo.x, initInfo.y);
  dragAnimal->setScaleX(initInfo.scaleX);
  dragAnimal->setScaleY(initInfo.scaleY);
}

void SilhouetteGame::goNext() {
  if (isDestroyed) return;
  if (!ids.empty()) {
    curId = ids.back();
    ids.pop_back();
    if (dragAnimal) {
      toTray();
      dragAnimal->gotoAndStop(curId);
      dragAnimal->setVisible(true);
    }
    return;
  }
  // Id 0 makes onPress ignore further presses.
  curId = 0;
  finish();
}

void SilhouetteGame::stopPresses() {
  // Reached from finish and again from destroy; the flag keeps the listener from being removed
  // twice.
  if (dragAnimal && pressing) {
    cleanup.unlisten(*dragAnimal, rt::PointerEvent::MOUSE_DOWN, rt::slot(&SilhouetteGame::onPress, this));
  }
  pressing = false;
  drag.drop();
}

void SilhouetteGame::destroy() {
  SubGame::destroy();
  // Runs before close() because it removes its listener through cleanup.
  stopPresses();
  cleanup.close();
  steps.clear();
}
