/*
 * Runs a one-way chain in which each stage starts the next: the slide-in makes the bowl pressable,
 * a press starts a drag, the release starts a flight, the end of the flight starts the pour, and a
 * per-frame check of the tin's clip ends it. The tin's animation sets the length of the pour, so
 * no timer is kept. Callbacks can arrive after the step is torn down, so they test isDestroyed
 * before acting.
 */
#include "abc_food/subgames/cakes/CakeStep2.h"

#include "MouseTouch.h"
#include "abc_food/ui/particleViews/MianFenItem.h"
#include "abc_food/ui/particleViews/SugarItem.h"
#include "runtime/anim/Tween.h"
#include "runtime/assets/ClassRegistry.h"

namespace {
// The bowl waits 800 ms while the tin's slide takes 500, so it sets off 300 ms after the tin has
// landed and arrives at 1300 ms.
constexpr double kSlideMs = 500, kBowlDelayMs = 800, kSlideFrom = 1000, kFadeOutDrop = 800;
}

CakeStep2::CakeStep2(std::shared_ptr<rt::MovieClip> stepClip) : CakeStepBase(std::move(stepClip)) {
  retrieveView({"productView", "tools"});
  // Holding frame 1 keeps the tin empty until onBowlPlaced plays the clip.
  if (auto tin = clip("productView")) tin->gotoAndStop(1);
  savePos({"productView", "tools"});
  hideObjs({"productView", "tools"});
  bowlDrag_ = HomeDrag(ref("tools"));
}

// Each part starts 1000 to the right of its saved place and slides back, so a saved x of 600 runs
// from 1600 to 600. A part that is absent is skipped and the other still slides.
void CakeStep2::fadeIn() {
  for (const char* name : {"productView", "tools"}) {
    auto o = ref(name);
    if (!o) continue;
    auto p = saved(name);
    o->setPosition(p.x + kSlideFrom, p.y);
    o->setAlpha(0);
    o->setVisible(true);
    bool bowl = std::string(name) == "tools";
    rt::Tween::to(o, kSlideMs, {{"x", p.x}, {"alpha", 1}},
                  {.delay = bowl ? kBowlDelayMs : 0, .onComplete = bowl ? rt::slot(&CakeStep2::onBowlIn, this) : rt::Slot{}});
  }
}

void CakeStep2::onBowlIn() {
  if (isDestroyed) return;
  // The press is accepted only after the slide has ended, so a drag and the slide never both set
  // the bowl's x.
  if (auto bowl = ref("tools")) MouseTouch::addEventListener(*bowl, rt::PointerEvent::MOUSE_DOWN, rt::slot(&CakeStep2::onBowlPress, this));
}

void CakeStep2::onBowlPress(rt::PointerEvent& e) {
  if (!isDestroyed) bowlDrag_.grab(e, {}, rt::slot(&CakeStep2::onBowlRelease, this));
}

// Wherever it is let go, the bowl flies to its place over the tin; a later release only restarts the move.
void CakeStep2::onBowlRelease(MovedItemEvent&) {
  auto bowl = ref("tools");
  if (isDestroyed || !bowl) return;
  // Pressing is switched off before the flight, so the bowl can't be picked up again on its way to
  // the tin.
  MouseTouch::removeEventListener(*bowl, rt::PointerEvent::MOUSE_DOWN, rt::slot(&CakeStep2::onBowlPress, this));
  rt::Tween::to(bowl, kSlideMs, {{"x", kPourAt.x}, {"y", kPourAt.y}, {"rotation", kPourRotation}},
                {.onComplete = rt::slot(&CakeStep2::onBowlPlaced, this)});
}

void CakeStep2::onBowlPlaced() {
  if (isDestroyed || poured_) return;
  // Set before anything else is built, so a second arrival returns early and there is just one
  // particle system and one frame listener.
  poured_ = true;
  batter_ = std::make_shared<ParticleSystem>(
      [] {
        // The drop is made from the registered symbol; when that yields null, a SugarItem stands
        // in so the stream still has something to emit.
        auto drop = rt::ClassRegistry::instance().create(MianFenItem::SYMBOL);
        return drop ? drop : std::make_shared<SugarItem>();
      },
      nlohmann::json{{"maxParticles", 200}, {"emitAngle", 130}, {"speed", 200}, {"emitAngleVariance", 20},
                     {"gravity", {{"x", 0}, {"y", 0}}}, {"emitterVariance", {{"x", 50}, {"y", 10}}},
                     {"lifespan", 1000}, {"lifespanVariance", 0}, {"createInterval", 0}, {"createVars", 0},
                     {"startScale", 0.8}, {"startScaleVars", 0.4}, {"endScale", 0.8}, {"endScaleVars", 0.2}});
  view->addChild(batter_);
  batter_->setEmitter(kEmitter);
  batter_->start();
  if (auto tin = clip("productView")) tin->play();
  addEventListener(rt::Event::ENTER_FRAME, rt::slot(&CakeStep2::onTinFrame, this));
}

// Checks the clip once a frame. With a 40-frame clip it returns on frames 1 to 39 and finishes on
// 40. If the step is destroyed or the tin is gone, it only removes itself.
void CakeStep2::onTinFrame(rt::Event&) {
  auto tin = clip("productView");
  if (isDestroyed || !tin) {
    if (tin) tin->stop();
    removeEventListener(rt::Event::ENTER_FRAME, rt::slot(&CakeStep2::onTinFrame, this));
    return;
  }
  if (tin->currentFrame() < tin->totalFrames()) return;
  tin->stop();
  removeEventListener(rt::Event::ENTER_FRAME, rt::slot(&CakeStep2::onTinFrame, this));
  if (batter_) batter_->stop();
  if (auto bowl = ref("tools"))
    rt::Tween::to(bowl, kSlideMs, {{"x", bowl->x() - kSlideFrom}, {"alpha", 0}, {"rotation", 0}});
  // Completion is reported at once, while the bowl's leaving move is still running; nothing waits
  // for that move.
  taskComplete();
}

void CakeStep2::fadeOut() {
  auto tin = ref("productView");
  // With no tin there is no tween to call back, so the fade reports its end directly.
  if (!tin) return fadeOutComplete();
  rt::Tween::to(tin, kSlideMs, {{"y", tin->y() + kFadeOutDrop}, {"alpha", 0}}, {.onComplete = rt::slot(&CakeStep2::onFadedOut, this)});
}

void CakeStep2::onFadedOut() {
  if (!isDestroyed) fadeOutComplete();
}

// Teardown can come in the middle of a drag or a pour, so the drag, the particles and the frame
// listener are each ended here, whichever stage was reached.
void CakeStep2::destroy() {
  CakeStepBase::destroy();
  bowlDrag_.drop();
  if (batter_) batter_->stop(true);
  removeEventListener(rt::Event::ENTER_FRAME, rt::slot(&CakeStep2::onTinFrame, this));
}
