/*
 * Leads the player through the cake as a chain of events, with the step in play held in `curStep`.
 * A step's COMPLETE starts the star burst, the burst's last frame either asks the step to fade out
 * or wins the game, and the step's FADE_OUT replaces it with the next one. The handlers take off
 * their own listeners, so one event moves the chain on once.
 */
#include "abc_food/subgames/cakes/CakeGame.h"

#include "abc_food/subgames/cakes/CakeStep1.h"
#include "abc_food/subgames/cakes/CakeStep2.h"
#include "abc_food/subgames/cakes/CakeStep3.h"
#include "abc_food/subgames/cakes/CakeStep4.h"
#include "controller/DailyTaskController.h"
#include "controller/sound/SoundCtrller.h"

namespace {
constexpr const char* kStars = "stars";
}

CakeGame::CakeGame(std::shared_ptr<rt::MovieClip> view) : SubGame(std::move(view)) {}

// The burst is looked up again after each frame change of the root, so the one on screen is the one moved.
std::shared_ptr<rt::MovieClip> CakeGame::stars() const { return view ? view->child<rt::MovieClip>(kStars) : nullptr; }

void CakeGame::init() {
  view->gotoAndStop(1);
  if (auto s = stars()) {
    s->setVisible(false);
    s->stop();
  }
  step = 1;
  curStep = makeStep(1);
  if (curStep) curStep->addEventListener(rt::Event::COMPLETE, rt::slot(&CakeGame::onStepComplete, this));
}

std::shared_ptr<CakeStepBase> CakeGame::makeStep(int number) {
  auto clip = view->child<rt::MovieClip>("step" + std::to_string(number));
  if (!clip) return nullptr;
  switch (number) {
    case 1: return std::make_shared<CakeStep1>(clip);
    case 2: return std::make_shared<CakeStep2>(clip);
    case 3: return std::make_shared<CakeStep3>(clip);
    default: return std::make_shared<CakeStep4>(clip);
  }
}

void CakeGame::onStart() {
  SoundCtrller::getInstance().showFxNow(FX_CAKE_INTRO);
  if (curStep) curStep->onStart();
}

void CakeGame::onStepComplete(rt::Event& e) {
  if (isDestroyed) return;
  SoundCtrller::getInstance().showFxNow(FX_COMPLETE);
  if (auto s = stars()) {
    s->setVisible(true);
    s->gotoAndPlay(1);
  }
  if (auto* from = dynamic_cast<CakeStepBase*>(e.currentTarget()))
    from->removeEventListener(rt::Event::COMPLETE, rt::slot(&CakeGame::onStepComplete, this));
  addEventListener(rt::Event::ENTER_FRAME, rt::slot(&CakeGame::onStarsFrame, this));
}

void CakeGame::onStarsFrame(rt::Event&) {
  auto s = stars();
  if (isDestroyed || !s) {
    if (s) s->stop();
    removeEventListener(rt::Event::ENTER_FRAME, rt::slot(&CakeGame::onStarsFrame, this));
    return;
  }
  if (s->currentFrame() < s->totalFrames()) return;
  s->stop();
  s->setVisible(false);
  removeEventListener(rt::Event::ENTER_FRAME, rt::slot(&CakeGame::onStarsFrame, this));
  ++step;
  // `step` has just been raised: after step 4 it is 5, above kSteps, and the game is won.
  if (step <= kSteps) {
    // Added before the call because a step can report at once, as CakeStep1 does when it has no
    // bowl to fade.
    curStep->addEventListener(CakeStepBase::FADE_OUT, rt::slot(&CakeGame::onStepFadeOut, this));
    curStep->fadeOut();
    return;
  }
  DailyTaskController::getInstance().checkTask(DailyTaskController::TASK_MAKE_CAKE);
  taskComplete();
}

void CakeGame::onStepFadeOut(rt::Event&) {
  if (isDestroyed) return;
  curStep->removeEventListener(CakeStepBase::FADE_OUT, rt::slot(&CakeGame::onStepFadeOut, this));
  curStep->destroy();
  // The root changes frame before makeStep(), which looks for the step's clip on the current
  // frame.
  view->gotoAndStop(step);
  curStep = makeStep(step);
  if (!curStep) return;
  curStep->addEventListener(rt::Event::COMPLETE, rt::slot(&CakeGame::onStepComplete, this));
  curStep->fadeIn();
}

// The base sets isDestroyed first, so the handlers here ignore an event sent while the step is
// torn down.
void CakeGame::destroy() {
  SubGame::destroy();
  if (curStep) curStep->destroy();
}
