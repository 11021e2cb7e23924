/*
 * Runs the mixing step: the bowl and tools come in, eggs, flour, sugar and milk are added in any
 * order, and a whisk then stirs them. onStart(), onBowlIn() and beginPlay() follow one another
 * through tween ends and a delayed call. Drag handlers only decide whether a tool is pouring,
 * through `state_`; onTick() turns that into pouring time and a growing layer. Each finished
 * ingredient calls ingredientDone(), the fourth brings in the whisk, and onStirMove() adds up the
 * turning until the step is complete.
 */
#include "abc_food/subgames/cakes/CakeStep1.h"

#include <cmath>
#include <numbers>

#include "MouseTouch.h"
#include "abc_food/ui/particleViews/MianFenItem.h"
#include "abc_food/ui/particleViews/MilkItem.h"
#include "abc_food/ui/particleViews/SugarItem.h"
#include "controller/ScreenSolution.h"
#include "controller/TickerDt.h"
#include "controller/sound/SoundCtrller.h"
#include "core/Ticker.h"
#include "runtime/anim/Tween.h"
#include "runtime/app/Clock.h"
#include "runtime/assets/ClassRegistry.h"
#include "runtime/display/Stage.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRiseMs = 500, kRiseDelayMs = 500, kToolMs = 500, kPlayDelayMs = 2000, kHomeMs = 300;
constexpr double kDrop = 200;  // the bowl and tools start this far below their places
constexpr double kOvershoot = 1.6;
constexpr double kFadeOutMs = 500, kFadeOutShift = -800;
// These three tables, POURS and state_ share one index, the Ingredient value: 0 flour, 1 sugar, 2
// milk. Reordering one alone would pour one thing and fill another.
constexpr const char* kTools[] = {"t_flour", "t_sugar", "t_milk"};
constexpr const char* kLabels[] = {"txt_flour", "txt_sugar", "txt_milk"};
constexpr const char* kPourClips[] = {"d_flour", "d_sugar", "d_milk"};

// The tools and labels as they appear: name, delay (ms), and whether it rises (else it fades in).
struct Entrance {
  const char* name;
  double delayMs;
  bool rises;
};
// Delays count from the bowl's arrival. The last tool, t_flour, is up at 1500 + 500 = 2000 ms,
// just when play opens; its label goes on fading in until 2300 ms.
constexpr Entrance kEntrances[] = {{"t_egg", 0, true},      {"txt_egg", 300, false},  {"t_sugar", 500, true},
                                   {"txt_sugar", 800, false}, {"t_milk", 1000, true},  {"txt_milk", 1300, false},
                                   {"t_flour", 1500, true},   {"txt_flour", 1800, false}};

// A symbol the registry does not deliver is replaced by a SugarItem, so the pool still gets a
// view.
std::shared_ptr<rt::DisplayObject> makeDrop(const char* symbol) {
  auto view = rt::ClassRegistry::instance().create(symbol);
  return view ? view : std::make_shared<SugarItem>();
}

// In radians between -pi and pi, so the value jumps by a whole turn where the two ends meet;
// onStirMove() undoes that jump.
double angleOf(rt::Point from, rt::Point to) { return std::atan2(to.y - from.y, to.x - from.x); }

}  // namespace

const std::array<CakeStep1::Pour, 3> CakeStep1::POURS = {{
    {"flour", "FX_CARD_FLOUR", {-146, 141}, 1060, 1540, 5000, FX_DROP_FEN},
    {"sugar", "FX_CARD_SUGAR", {-80, 90}, 1020, 1656, 3000, FX_DROP_FEN},
    {"milk", "FX_CARD_MILK", {-160, -60}, 1071, 1672, 6000, FX_DROP_WATER},
}};

// Both x limits are inside, the height limit is not: flour can pour at x 1060 but not at 1059.
// makeSystem() gives the same height to the drops as maxY.
bool CakeStep1::inZone(Ingredient i, rt::Point p) {
  return p.x >= POURS[i].minX && p.x <= POURS[i].maxX && p.y < kPourMaxY;
}

CakeStep1::CakeStep1(std::shared_ptr<rt::MovieClip> stepClip) : CakeStepBase(std::move(stepClip)) {
  retrieveView({"productView", "t_egg", "txt_egg", "t_flour", "txt_flour", "t_sugar", "txt_sugar", "t_milk",
                "txt_milk", "d_flour", "d_sugar", "d_milk", "eggAni", "mixer", "t_mixer"});
  // Must come before the objects are shrunk and moved down below. The saved places are the targets
  // of the later tweens; saved afterwards, they would lie 200 px too low.
  savePos({"productView", "t_egg", "t_milk", "t_mixer", "t_flour", "t_sugar", "mixer", "eggAni"});
  for (const char* tool : {"t_milk", "t_flour", "t_sugar"}) {
    if (auto c = clip(tool)) c->gotoAndStop(1);
  }
  if (auto egg = clip("eggAni")) egg->gotoAndStop(1);
  hideObjs({"d_flour", "d_sugar", "d_milk", "eggAni", "t_mixer", "mixer"});
  for (const char* label : {"txt_egg", "txt_flour", "txt_sugar", "txt_milk"}) setProps(ref(label).get(), {{"alpha", 0}});
  for (const char* name : {"productView", "t_egg", "t_flour", "t_milk", "t_mixer", "t_sugar"})
    setProps(ref(name).get(), {{"scaleX", 0}, {"scaleY", 0}, {"dy", kDrop}});
  // The layers grow from nothing as their tool pours, and completeView stays clear until stirring
  // brings it up.
  if (auto* c = contents()) {
    for (const char* layer : {"flour", "milk", "sugar"}) setProps(c->child(layer).get(), {{"scaleX", 0}, {"scaleY", 0}});
    setProps(c->child("completeView").get(), {{"alpha", 0}});
    for (const char* egg : {"egg1", "egg2"}) {
      if (auto e = c->child(egg)) e->setVisible(false);
    }
  }
  for (int i = 0; i < 3; ++i) state_[i].drag = HomeDrag(ref(kPourClips[i]));
  eggDrag_ = HomeDrag(ref("eggAni"));
}

// The bowl holds an inner clip, also named productView, with the layers and eggs in it. Stirring
// rotates this inner clip only, so the bowl itself keeps still. Null when either of the two is
// missing or is no container.
rt::DisplayContainer* CakeStep1::contents() const {
  auto bowl = std::dynamic_pointer_cast<rt::DisplayContainer>(ref("productView"));
  return bowl ? dynamic_cast<rt::DisplayContainer*>(bowl->child("productView").get()) : nullptr;
}

rt::Point CakeStep1::bowlPos() const {
  auto bowl = ref("productView");
  return bowl ? rt::Point{bowl->x(), bowl->y()} : rt::Point{};
}

void CakeStep1::onStart() {
  auto p = saved("productView");
  // Delay and rise add up to 1000 ms before onBowlIn() sends in the tools.
  rt::Tween::to(ref("productView"), kRiseMs, {{"y", p.y}, {"scaleX", 1}, {"scaleY", 1}},
                {.ease = rt::Ease::backOut(kOvershoot), .delay = kRiseDelayMs,
                 .onComplete = rt::slot(&CakeStep1::onBowlIn, this)});
}

void CakeStep1::onBowlIn() {
  if (isDestroyed) return;
  for (const auto& e : kEntrances) {
    auto target = ref(e.name);
    if (!target) continue;
    if (e.rises)
      rt::Tween::to(target, kToolMs, {{"y", saved(e.name).y}, {"scaleX", 1}, {"scaleY", 1}},
                    {.ease = rt::Ease::backOut(kOvershoot), .delay = e.delayMs});
    else
      rt::Tween::to(target, kToolMs, {{"alpha", 1}}, {.delay = e.delayMs});
  }
  rt::Tween::delayedCall(kPlayDelayMs, rt::slot(&CakeStep1::beginPlay, this));
}

void CakeStep1::beginPlay() {
  if (isDestroyed) return;
  playing_ = true;
  for (auto& s : state_) s.pouring = false, s.timeMs = 0;
  if (auto egg = ref("t_egg")) MouseTouch::addEventListener(*egg, rt::PointerEvent::MOUSE_DOWN, rt::slot(&CakeStep1::onEggPress, this));
  for (const char* tool : kTools) {
    if (auto t = ref(tool)) MouseTouch::addEventListener(*t, rt::PointerEvent::MOUSE_DOWN, rt::slot(&CakeStep1::onToolPress, this));
  }
  Ticker::getInstance().addListener(rt::slot(&CakeStep1::onTick, this));
}

// Eggs.
void CakeStep1::onEggPress(rt::PointerEvent& e) {
  auto ani = clip("eggAni");
  auto box = std::dynamic_pointer_cast<rt::DisplayContainer>(ref("t_egg"));
  // A visible eggAni means an egg is in hand, on its way or being opened, so one egg is dealt with
  // at a time.
  if (isDestroyed || !ani || !box || ani->visible()) return;
  auto egg1 = box->child("egg1"), egg2 = box->child("egg2");
  // The eggs in the box are the supply: each press hides one, egg1 first, and with both gone a
  // press does nothing.
  if (egg1 && egg2 && !egg1->visible() && !egg2->visible()) return;
  (egg1 && egg1->visible() ? egg1 : egg2)->setVisible(false);
  SoundCtrller::getInstance().showFxNow("FX_CARD_EGG");
  rt::Point at = ani->parent()->globalToLocal(MouseTouch::stagePoint(e));
  at.y += ScreenSolution::getInstance().dragOffset;
  ani->setPosition(at.x, at.y);
  ani->setVisible(true);
  // No move handler is needed, and the place of release does not matter: onEggRelease() takes the
  // egg to its saved place from anywhere.
  eggDrag_.grab(e, {}, rt::slot(&CakeStep1::onEggRelease, this));
}

void CakeStep1::onEggRelease(MovedItemEvent&) {
  if (isDestroyed) return;
  auto p = saved("eggAni");
  rt::Tween::to(ref("eggAni"), kHomeMs, {{"x", p.x}, {"y", p.y}}, {.onComplete = rt::slot(&CakeStep1::onEggHome, this)});
}

void CakeStep1::onEggHome() {
  if (isDestroyed) return;
  if (auto ani = clip("eggAni")) ani->play();
  addEventListener(rt::Event::ENTER_FRAME, rt::slot(&CakeStep1::onEggFrame, this));
}

// Checks the clip on each frame event, as the end of the animation is read from its frame number.
// The first egg shows egg1 in the bowl and returns; the second shows egg2 and finishes the
// ingredient.
void CakeStep1::onEggFrame(rt::Event&) {
  auto ani = clip("eggAni");
  if (isDestroyed || !ani) {
    if (ani) ani->stop();
    removeEventListener(rt::Event::ENTER_FRAME, rt::slot(&CakeStep1::onEggFrame, this));
    return;
  }
  constexpr int kCrackFrame = 3;
  if (ani->currentFrame() == kCrackFrame) SoundCtrller::getInstance().showFxNow(FX_DA_JI_DAN);
  if (ani->currentFrame() < ani->totalFrames()) return;
  removeEventListener(rt::Event::ENTER_FRAME, rt::slot(&CakeStep1::onEggFrame, this));
  ani->gotoAndStop(1);
  ani->setVisible(false);
  auto* c = contents();
  auto egg1 = c ? c->child("egg1") : nullptr, egg2 = c ? c->child("egg2") : nullptr;
  if (egg1 && !egg1->visible()) {
    egg1->setVisible(true);
    return;
  }
  if (egg2) egg2->setVisible(true);
  // Keeps the eggs from being counted twice in ingredientDone().
  if (eggsDone_) return;
  eggsDone_ = true;
  hideObjs({"t_egg", "txt_egg"});
  if (auto box = ref("t_egg")) MouseTouch::removeEventListener(*box, rt::PointerEvent::MOUSE_DOWN, rt::slot(&CakeStep1::onEggPress, this));
  ingredientDone();
}

// Flour, sugar and milk.
CakeStep1::Ingredient CakeStep1::ingredientOf(const rt::DisplayObject* tool) const {
  for (int i = 0; i < 3; ++i) {
    if (ref(kTools[i]).get() == tool) return static_cast<Ingredient>(i);
  }
  // beginPlay() gives the press handler to the three kTools only, so this is just the answer for a
  // pointer that matches none.
  return Flour;
}

std::shared_ptr<ParticleSystem> CakeStep1::makeSystem(Ingredient i) {
  // Keys left out keep the defaults of ParticleSystem. Gravity names both axes because a missing
  // one would fall back to its default.
  nlohmann::json common = {{"emitAngle", 90},  {"speed", 200},         {"gravity", {{"x", 0}, {"y", 0}}},
                           {"lifespan", 1000}, {"lifespanVariance", 0}, {"createInterval", 0},
                           {"createVars", 0},  {"maxY", kPourMaxY}};
  if (i == Sugar) {
    // A spread is a full width, so sugar leaves at 67.5 to 112.5 degrees.
    common["emitAngleVariance"] = 45;
    common["fadeOut"] = 1500;
    return std::make_shared<ParticleSystem>([] { return std::make_shared<SugarItem>(); }, common);
  }
  // By the same rule flour and milk leave at 80 to 100 degrees, up to 25 px to either side of the
  // emitter, with a starting scale of 0.6 to 1.0.
  common.update({{"maxParticles", 200}, {"emitAngleVariance", 20}, {"emitterVariance", {{"x", 50}, {"y", 10}}},
                 {"startScale", 0.8}, {"startScaleVars", 0.4}, {"endScale", 0.8}, {"endScaleVars", 0.2}});
  const char* symbol = i == Milk ? MilkItem::SYMBOL : MianFenItem::SYMBOL;
  return std::make_shared<ParticleSystem>([symbol] { return makeDrop(symbol); }, common);
}

void CakeStep1::onToolPress(rt::PointerEvent& e) {
  if (isDestroyed || !playing_) return;
  auto* tool = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
  Ingredient i = ingredientOf(tool);
  auto& s = state_[i];
  auto pourClip = ref(kPourClips[i]);
  // Turns away a finished ingredient, and a tool whose pour clip is already being dragged by
  // another finger.
  if (s.done || !tool || !pourClip || s.drag.dragging()) return;
  tool->setVisible(false);
  rt::Point at = pourClip->parent()->globalToLocal(MouseTouch::stagePoint(e));
  pourClip->setPosition(at.x, at.y);
  pourClip->setVisible(true);
  SoundCtrller::getInstance().showFxNow(POURS[i].word);
  // Built at the first press and kept for later ones, since a system makes its whole pool of views
  // at construction.
  if (!s.system) {
    s.system = makeSystem(i);
    view->addChild(s.system);
  }
  s.drag.grab(e, rt::slot(&CakeStep1::onPourMove, this), rt::slot(&CakeStep1::onPourRelease, this),
              {tool->x(), tool->y()});
}

void CakeStep1::onPourMove(MovedItemEvent& e) {
  if (isDestroyed) return;
  // One handler serves the three drags, so the dragged clip is matched against the pour clips to
  // find its ingredient.
  for (int n = 0; n < 3; ++n) {
    auto& s = state_[n];
    auto pourClip = ref(kPourClips[n]);
    if (!e.item || !pourClip || e.item->view.lock() != pourClip) continue;
    auto i = static_cast<Ingredient>(n);
    rt::Point at{pourClip->x(), pourClip->y()};
    // Set before the zone is tested, so the first drops already leave from the right spot. Flour
    // held at (1200, 300) pours from (1054, 441).
    if (s.system) s.system->setEmitter({at.x + POURS[i].emitterOffset.x, at.y + POURS[i].emitterOffset.y});
    if (inZone(i, at)) {
      // Sound and births change only when the clip crosses the zone's border, not on each move
      // inside it.
      if (s.pouring) return;
      s.pouring = true;
      SoundCtrller::getInstance().showFxNow(POURS[i].sound, 0);
      // The first pour starts the system without a time limit; later ones lift the pause. Leaving
      // the zone pauses it because a stopped system would detach after its last drop.
      if (s.system && !s.system->isStarting) s.system->start();
      else if (s.system) s.system->pause(false);
    } else if (s.pouring) {
      s.pouring = false;
      SoundCtrller::getInstance().stopFx(POURS[i].sound);
      if (s.system) s.system->pause(true);
    }
    return;
  }
}

void CakeStep1::onPourRelease(MovedItemEvent& e) {
  if (isDestroyed) return;
  SoundCtrller::getInstance().stopFxs(FX_DROP_WATER, FX_DROP_FEN);
  for (int n = 0; n < 3; ++n) {
    auto pourClip = ref(kPourClips[n]);
    if (!e.item || !pourClip || e.item->view.lock() != pourClip) continue;
    auto& s = state_[n];
    auto tool = clip(kTools[n]);
    pourClip->setVisible(false);
    s.pouring = false;
    if (s.system) s.system->pause(true);
    // A finished ingredient keeps its tool hidden. Otherwise the tool reappears where it was let
    // go and glides home; timeMs is kept, so the next pour carries on from there.
    if (!tool || s.done) return;
    tool->setPosition(pourClip->x(), pourClip->y());
    tool->gotoAndStop(1);
    tool->setVisible(true);
    auto home = saved(kTools[n]);
    rt::Tween::to(tool, kHomeMs, {{"x", home.x}, {"y", home.y}});
    return;
  }
}

// Handles each ingredient by itself, so several fingers can pour at the same time.
void CakeStep1::onTick(nlohmann::json& payload) {
  if (isDestroyed) return;
  double dt = tickerDt(payload);
  for (int n = 0; n < 3; ++n) {
    auto& s = state_[n];
    if (!s.pouring || s.done) continue;
    auto i = static_cast<Ingredient>(n);
    // Capped so that the share ends at exactly 1. Milk after 3000 of its 6000 ms stands at half
    // size.
    s.timeMs = std::min(POURS[i].pourMs, s.timeMs + dt);
    double share = s.timeMs / POURS[i].pourMs;
    if (auto* c = contents()) setProps(c->child(POURS[i].name).get(), {{"scaleX", share}, {"scaleY", share}});
    if (s.timeMs >= POURS[i].pourMs) finishPour(i);
  }
}

void CakeStep1::finishPour(Ingredient i) {
  auto& s = state_[i];
  SoundCtrller::getInstance().stopFx(POURS[i].sound);
  // Ends the drag from this side, as the finger may still be down when the time is reached.
  s.drag.drop();
  s.done = true;
  s.pouring = false;
  if (auto tool = ref(kTools[i]))
    MouseTouch::removeEventListener(*tool, rt::PointerEvent::MOUSE_DOWN, rt::slot(&CakeStep1::onToolPress, this));
  hideObjs({kTools[i], kPourClips[i], kLabels[i]});
  // A plain stop lets the drops in flight finish before the system detaches.
  if (s.system) s.system->stop();
  ingredientDone();
}

void CakeStep1::ingredientDone() {
  // Three pours and the two eggs together make four.
  constexpr int kAll = 4;
  if (++count_ < kAll) return;
  auto whisk = ref("mixer");
  if (!whisk) return;
  auto p = saved("mixer");
  whisk->setPosition(p.x, p.y - kDrop);
  whisk->setAlpha(0);
  whisk->setVisible(true);
  rt::Tween::to(whisk, kToolMs, {{"y", p.y}, {"alpha", 1}}, {.onComplete = rt::slot(&CakeStep1::onWhiskIn, this)});
}

void CakeStep1::onWhiskIn() {
  if (isDestroyed) return;
  // The whole step listens, not just the whisk; onStirPress() then tests the distance from the
  // bowl.
  MouseTouch::addEventListener(*view, rt::PointerEvent::MOUSE_DOWN, rt::slot(&CakeStep1::onStirPress, this));
}

// Stirring.
void CakeStep1::onStirPress(rt::PointerEvent& e) {
  if (isDestroyed) return;
  stirSound_ = false;
  rt::Point at = view->globalToLocal(MouseTouch::stagePoint(e));
  rt::Point bowl = bowlPos();
  if (std::hypot(at.x - bowl.x, at.y - bowl.y) > kStirRange) return;
  // One finger stirs at a time, and a later press within range takes over. Starting from the
  // pressed angle keeps the jump between two touches out of the total.
  stirFinger_ = MouseTouch::touchId(e);
  lastAngle_ = angleOf(bowl, at);
  // Move and release are heard on the stage, so stirring goes on when the finger leaves the step's
  // clip. The flag keeps the listeners from being added twice.
  if (!stirring_ && view->stage()) {
    stirring_ = true;
    MouseTouch::addEventListener(*view->stage(), rt::PointerEvent::MOUSE_MOVE, rt::slot(&CakeStep1::onStirMove, this));
    MouseTouch::addEventListener(*view->stage(), rt::PointerEvent::MOUSE_UP, rt::slot(&CakeStep1::onStirRelease, this));
  }
  // Makes the last move look long past, so the sound waits for a real movement.
  lastMoveMs_ = 0;
  if (!soundWatch_) Ticker::getInstance().addListener(rt::slot(&CakeStep1::onSoundTick, this));
  soundWatch_ = true;
}

void CakeStep1::onStirMove(rt::PointerEvent& e) {
  if (isDestroyed || MouseTouch::touchId(e) != stirFinger_) return;
  lastMoveMs_ = rt::Clock::current().exact();
  rt::Point at = view->globalToLocal(MouseTouch::stagePoint(e));
  rt::Point bowl = bowlPos();
  // The whisk stays within kWhiskReach of the bowl's position but in the finger's direction, so a
  // wide circle still stirs.
  double d = std::min(kWhiskReach, std::hypot(at.x - bowl.x, at.y - bowl.y));
  double a = angleOf(bowl, at);
  if (auto whisk = ref("mixer")) whisk->setPosition(bowl.x + d * std::cos(a), bowl.y + d * std::sin(a));
  // Takes the short way round: from 3.1 to -3.1 the difference is -6.2, and adding a whole turn
  // makes it about 0.08. Without this, one small move across the seam would count as nearly a full
  // turn.
  double delta = a - lastAngle_;
  if (delta > kPi) delta -= 2 * kPi;
  else if (delta < -kPi) delta += 2 * kPi;
  lastAngle_ = a;
  // Turning either way counts toward the goal, while the contents rotate by the signed angle.
  total_ += std::abs(delta);
  const double goal = kTurnsToMix * 2 * kPi;
  if (auto* c = contents()) {
    // Halfway to the goal completeView and milk both stand at alpha 0.5; flour and sugar are
    // cleared only at the end.
    c->setRotation(c->rotation() + delta * 180 / kPi);
    setProps(c->child("completeView").get(), {{"alpha", std::min(1.0, total_ / goal)}});
    setProps(c->child("milk").get(), {{"alpha", 1 - std::min(1.0, total_ / goal)}});
  }
  if (total_ < goal) return;
  if (auto* c = contents()) {
    for (const char* layer : {"flour", "sugar", "milk"}) setProps(c->child(layer).get(), {{"alpha", 0}});
  }
  // The listeners go before taskComplete(), so a further press cannot stir a finished step.
  MouseTouch::removeEventListener(*view, rt::PointerEvent::MOUSE_DOWN, rt::slot(&CakeStep1::onStirPress, this));
  stopStirListening();
  hideObjs({"mixer"});
  taskComplete();
}

void CakeStep1::stopStirListening() {
  if (!stirring_) return;
  stirring_ = false;
  if (auto* s = view ? view->stage() : nullptr) {
    MouseTouch::removeEventListener(*s, rt::PointerEvent::MOUSE_MOVE, rt::slot(&CakeStep1::onStirMove, this));
    MouseTouch::removeEventListener(*s, rt::PointerEvent::MOUSE_UP, rt::slot(&CakeStep1::onStirRelease, this));
  }
}

// Other fingers are ignored. total_ is kept, so stirring in several goes adds up.
void CakeStep1::onStirRelease(rt::PointerEvent& e) {
  if (isDestroyed || MouseTouch::touchId(e) != stirFinger_) return;
  stirSound_ = false;
  soundWatch_ = false;
  Ticker::getInstance().removeListener(rt::slot(&CakeStep1::onSoundTick, this));
  SoundCtrller::getInstance().stopFx(FX_JIAO_BAN);
  stopStirListening();
}

void CakeStep1::onSoundTick(nlohmann::json&) {
  if (isDestroyed) return;
  // The sound follows movement, not touch: a finger held still for kStirSoundMs falls silent and
  // its next move brings the sound back. stirSound_ limits the calls to these changes.
  bool fresh = rt::Clock::current().exact() - lastMoveMs_ < kStirSoundMs;
  if (fresh && !stirSound_) {
    stirSound_ = true;
    SoundCtrller::getInstance().showFxNow(FX_JIAO_BAN, 0);
  } else if (!fresh && stirSound_) {
    stirSound_ = false;
    SoundCtrller::getInstance().stopFx(FX_JIAO_BAN);
  }
}

void CakeStep1::fadeOut() {
  auto bowl = ref("productView");
  // Without a bowl there is no tween to wait for, so the fade is reported at once and the game can
  // go on.
  if (!bowl) return fadeOutComplete();
  rt::Tween::to(bowl, kFadeOutMs, {{"x", bowl->x() + kFadeOutShift}, {"alpha", 0}},
                {.onComplete = rt::slot(&CakeStep1::onFadedOut, this)});
}

void CakeStep1::onFadedOut() {
  if (!isDestroyed) fadeOutComplete();
}

void CakeStep1::destroy() {
  CakeStepBase::destroy();
  eggDrag_.drop();
  for (auto& s : state_) {
    s.drag.drop();
    // Detaches at once, where finishPour() waits for the last drop.
    if (s.system) s.system->stop(true);
  }
  Ticker::getInstance().removeListener(rt::slot(&CakeStep1::onTick, this));
  Ticker::getInstance().removeListener(rt::slot(&CakeStep1::onSoundTick, this));
  removeEventListener(rt::Event::ENTER_FRAME, rt::slot(&CakeStep1::onEggFrame, this));
  SoundCtrller::getInstance().stopFxs(FX_JIAO_BAN, FX_DROP_FEN, FX_DROP_WATER);
  stopStirListening();
}
