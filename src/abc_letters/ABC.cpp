/*
 * Runs the strip of letter cards: loads its package once, turns finger moves into strip movement
 * and opens the tracing view on a tap. A press fills slideInfo and puts checkSpeed() on the
 * ticker, which measures the speed while the finger is down and spends it as a glide afterwards;
 * the lift decides between tap, glide and bounce back. showLetter() and closeLetter() work on the
 * shared Letter instance, and letterOpen_ tells whether there is one to close. Presses are
 * listened for only after layout(), which sets the bounds that the glide, the bounce and the
 * centring clamp to.
 */
#include "abc_letters/ABC.h"

#include <algorithm>
#include <cmath>

#include "MainApp.h"
#include "MouseTouch.h"
#include "abc_letters/Letter.h"
#include "controller/ResManager.h"
#include "controller/ScreenSolution.h"
#include "controller/sound/SoundCtrller.h"
#include "core/Ticker.h"
#include "log.h"
#include "runtime/anim/Tween.h"
#include "runtime/app/Clock.h"
#include "runtime/assets/ClassRegistry.h"
#include "ui/CrossPromo.h"
#include "ui/LoadingPage.h"
#include "ui/MoneyView.h"

namespace {

constexpr const char* kBackButtonClass = "BtnBack";
constexpr double kTitleTop = 384;            // the title sits halfway between the visible top and this
constexpr double kBackInset = 100;           // the back button from the visible top-left corner
constexpr double kHomeInset = 80;            // the home button from the visible top-right corner
constexpr double kReplayInset = 100;         // the replay button from the visible top-right corner
constexpr double kPulseScale = 1.2;
// Each half of a button pulse: the full 600 ms end inside the 1 s input block that press() sets.
constexpr double kPulseMs = 300;
constexpr double kReplayOvershoot = 1.6;

double distance(rt::Point a, rt::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

std::shared_ptr<ABC> ABC::getInstance() {
  static std::shared_ptr<ABC> instance = std::make_shared<ABC>();
  return instance;
}

ABC::ABC() {
  setName("ABC");
  addEventListener(rt::Event::REMOVED_FROM_STAGE, rt::slot(&ABC::onRemoved, this));
}

// Every listener holds the receiver weakly, so nothing needs undoing here.
ABC::~ABC() = default;

// The listeners go on the loader before loadFile(), so an answer given during that call would be
// heard too. inited stays set after a failed load, so a later show() does nothing.
void ABC::show() {
  if (inited) return;
  inited = true;
  const auto& fit = ScreenSolution::getInstance();
  setScale(fit.scale);
  setPosition(fit.xOffset, fit.yOffset);
  auto& loader = ResManager::getInstance();
  loader.addEventListener(ResEvent::FILE_LOADED, rt::slot(&ABC::onFileLoaded, this));
  loader.addEventListener(ResEvent::FILE_ERROR, rt::slot(&ABC::onFileError, this));
  loader.loadFile(PACKAGE);
  LoadingPage::getInstance()->addEventListener(rt::Event::COMPLETE, rt::slot(&ABC::onLoaded, this));
}

void ABC::onLoaded() {
  // Letter::load() shows the same curtain for each letter; left on, this listener would repeat the
  // greeting after those as well.
  LoadingPage::getInstance()->removeEventListener(rt::Event::COMPLETE, rt::slot(&ABC::onLoaded, this));
  SoundCtrller::getInstance().showFxNow(FX_LETS_LEARN_LETTERS);
}

// Letter uses the same ResManager, and the handlers here do not check which file an event is for.
// Left on, they would take the first opened letter's package for the strip.
void ABC::stopWaitingForPackage() {
  auto& loader = ResManager::getInstance();
  loader.removeEventListener(ResEvent::FILE_LOADED, rt::slot(&ABC::onFileLoaded, this));
  loader.removeEventListener(ResEvent::FILE_ERROR, rt::slot(&ABC::onFileError, this));
}

// Without its package the screen still offers the way back to the map: a home button made from the app's
// own back-button art, at the visible top-left corner.
void ABC::onFileError(ResEvent& e) {
  stopWaitingForPackage();
  log(*this, "the letter strip cannot be shown:", e.error);
  auto home = rt::ClassRegistry::instance().create<rt::MovieClip>(kBackButtonClass);
  if (!home) return;
  home->setName("btnHome");
  addChild(home);
  // onHome() ignores clicks while btnHome is null, so the field must be set for this button to
  // work.
  btnHome = home;
  rt::Point corner = ScreenSolution::getInstance().getTopLeft(*this);
  home->setPosition(corner.x + kBackInset, corner.y + kBackInset);
  MouseTouch::addEventListener(*home, rt::PointerEvent::CLICK, rt::slot(&ABC::onHome, this));
}

void ABC::onFileLoaded(ResEvent& e) {
  stopWaitingForPackage();
  lettersView = std::dynamic_pointer_cast<rt::MovieClip>(e.content);
  if (!lettersView) {
    log(*this, "the letter strip package has no clip");
    return;
  }
  // Index 0 keeps the strip beneath the buttons added next, and showLetter() relies on it when it
  // inserts the letter at index 1.
  addChildAt(lettersView, 0);
  if ((replayBtn = lettersView->child("btnReplay"))) {
    // Moved out of the package clip, the button lies above an open letter instead of being covered
    // together with the strip.
    addChild(replayBtn);
    replayBtn->setVisible(false);
    MouseTouch::addEventListener(*replayBtn, rt::PointerEvent::CLICK, rt::slot(&ABC::onReplay, this));
  }
  if ((btnBack = rt::ClassRegistry::instance().create<rt::MovieClip>(kBackButtonClass))) {
    btnBack->setName("btnBack");
    addChild(btnBack);
    MouseTouch::addEventListener(*btnBack, rt::PointerEvent::CLICK, rt::slot(&ABC::onBack, this));
  }
  if ((btnHome = lettersView->child("btnHome"))) {
    addChild(btnHome);
    MouseTouch::addEventListener(*btnHome, rt::PointerEvent::CLICK, rt::slot(&ABC::onHome, this));
  }
  cards_ = lettersView->child<rt::MovieClip>("cards");
  // The tracing view takes these two cards into its own clip; the strip keeps them for the next letters.
  prevCard_ = lettersView->child<rt::MovieClip>("prevLetter");
  nextCard_ = lettersView->child<rt::MovieClip>("nextLetter");
  layout();
  MouseTouch::addEventListener(*lettersView, rt::PointerEvent::MOUSE_DOWN, rt::slot(&ABC::onSlideDown, this));
}

void ABC::layout() {
  rt::Rect v = ScreenSolution::getInstance().getViewport(*lettersView);
  if (auto title = lettersView->child("title")) title->setY((v.y + kTitleTop) / 2);
  if (btnBack) {
    btnBack->setPosition(v.x + kBackInset, v.y + kBackInset);
    btnBack->setVisible(false);
  }
  if (btnHome) btnHome->setPosition(v.right() - kHomeInset, v.y + kHomeInset);
  if (!cards_) return;
  cards_->setX(v.x + kEdge);
  for (int k = 1; k <= kCards; ++k) {
    if (auto card = cards_->child<rt::MovieClip>("c" + std::to_string(k))) card->gotoAndStop(k);
  }
  slideMaxX = cards_->x();
  // The strip's right end may come no further left than kEdge inside the visible right side. With
  // v.x = 0 and a width of 2350, slideMaxX is 150 and slideMinX is 150 - 4269 = -4119, which puts
  // the right end at -4119 + 6319 = 2200. The minimum stays below the maximum, as std::clamp
  // needs, while the view is narrower than 6619.
  slideMinX = slideMaxX - (kStripLength - v.width + 2 * kEdge);
}

// Gives the pointer in the coordinates of lettersView, which does not move with the strip.
// Measured in cards_, the point would shift with every step of the drag it is used for.
rt::Point ABC::stripPoint(const rt::PointerEvent& e) const {
  return lettersView->globalToLocal(MouseTouch::stagePoint(e));
}

void ABC::onSlideDown(rt::PointerEvent& e) {
  if (!cards_) return;
  rt::Point p = stripPoint(e);
  // The last part is where the finger holds the strip. Pressed at x 900 with the strip at 150 it
  // is 750, so a move to 700 puts the strip at -50 and the same spot stays under the finger.
  slideInfo = SlideInfo{MouseTouch::touchId(e), p, {p.x - cards_->x(), p.y - cards_->y()}};
  fingerTouch_.clear();
  // Taken from the stage, moves and the lift still arrive when the finger has left the strip's
  // drawing.
  if (auto* st = this->stage()) {
    fingerTouch_.addItem(*st, rt::PointerEvent::MOUSE_MOVE, rt::slot(&ABC::onSlideMove, this));
    fingerTouch_.addItem(*st, rt::PointerEvent::MOUSE_UP, rt::slot(&ABC::onSlideUp, this));
  }
  speed = 0;
  // Needed also when the strip is still gliding and the tick listener is already on: the next tick
  // then counts only time and travel since this press.
  lastStamp = rt::Clock::current().now();
  isTouched = true;
  lastX = cards_->x();
  rt::Tween::killTweensOf(cards_);
  speedStep(true);
}

// Follows only the finger of the latest press. x is not clamped, so a drag may pull past a bound
// until onSlideUp() sends the strip back.
void ABC::onSlideMove(rt::PointerEvent& e) {
  if (!slideInfo || MouseTouch::touchId(e) != slideInfo->id || !cards_) return;
  cards_->setX(stripPoint(e).x - slideInfo->pt.x);
}

// speedStep_ mirrors whether checkSpeed() is on the ticker, so asking twice for the same state
// does not register it twice.
void ABC::speedStep(bool on) {
  if (on == speedStep_) return;
  speedStep_ = on;
  if (on) Ticker::getInstance().addListener(rt::slot(&ABC::checkSpeed, this));
  else Ticker::getInstance().removeListener(rt::slot(&ABC::checkSpeed, this));
}

void ABC::checkSpeed() {
  if (!cards_) return speedStep(false);
  uint32_t now = rt::Clock::current().now();
  double dt = double(now - lastStamp);
  lastStamp = now;
  if (isTouched) {
    double dx = cards_->x() - lastX;
    lastX = cards_->x();
    // In px per ms. A tick in which no time passed keeps the previous speed rather than dividing
    // by zero; a finger held still brings it to 0, so a lift after a pause gives no glide.
    if (dt > 0) speed = dx / dt;
    return;
  }
  // One step of the glide: a speed of 2 px/ms becomes 1.8, and a 16 ms tick moves the strip 28.8
  // px.
  speed *= kFriction;
  double x = cards_->x() + speed * dt;
  if (x > slideMaxX || x < slideMinX) {
    cards_->setX(std::clamp(x, slideMinX, slideMaxX));
    speedStep(false);
    return;
  }
  cards_->setX(x);
  // The factor 1000 turns px/ms into px/s: 0.009 counts as 9 and stops the glide, 0.02 counts as
  // 20 and lets it go on.
  if (std::abs(speed) * 1000 < kStopSpeed) speedStep(false);
}

void ABC::onSlideUp(rt::PointerEvent& e) {
  if (!slideInfo || MouseTouch::touchId(e) != slideInfo->id || !cards_) return;
  fingerTouch_.clear();
  isTouched = false;
  rt::Point lift = stripPoint(e);
  // lift and touchedPt are in canvas units, so the device distance is divided by the screen scale:
  // at scale 0.5 the 30 px become 60 units. Only the two end points count, not the way between
  // them.
  double tapDistance = kTapDistance / ScreenSolution::getInstance().scale;
  if (distance(lift, slideInfo->touchedPt) < tapDistance) {
    rt::Point inCards = cards_->globalToLocal(MouseTouch::stagePoint(e));
    for (int k = 1; k <= kCards; ++k) {
      auto card = cards_->getChildByName("c" + std::to_string(k));
      if (card && distance(inCards, {card->x(), card->y()}) < kCardRadius) {
        showLetter(k);
        // Without the break, a lift inside two overlapping circles would open two letters one
        // after the other.
        break;
      }
    }
  }
  slideInfo.reset();
  double x = cards_->x();
  if (x > slideMaxX || x < slideMinX) {
    // The ticker must let go first, or checkSpeed() would set x against the tween below.
    speedStep(false);
    rt::Tween::to(cards_, kBounceMs, {{"x", std::clamp(x, slideMinX, slideMaxX)}});
  }
}

void ABC::hud(bool shown) {
  CrossPromo::getInstance()->setVisible(shown);
  shown ? MoneyView::show() : MoneyView::hide();
}

// The Letter instance lives on between openings, so the listeners added at opening have to be
// taken off at each close.
void ABC::listenLetter(bool on) {
  auto letter = Letter::getInstance();
  if (on) {
    letter->addEventListener(Letter::REQUEST_REPLAY_BUTTON, rt::slot(&ABC::onRequestReplay, this));
    letter->addEventListener(Letter::JUMP_LETTER, rt::slot(&ABC::onJumpLetter, this));
  } else {
    letter->removeEventListener(Letter::REQUEST_REPLAY_BUTTON, rt::slot(&ABC::onRequestReplay, this));
    letter->removeEventListener(Letter::JUMP_LETTER, rt::slot(&ABC::onJumpLetter, this));
  }
}

void ABC::showLetter(int card) {
  SoundCtrller::getInstance().stopFx(FX_LETS_LEARN_LETTERS);
  hud(false);
  auto letter = Letter::getInstance();
  // A closed letter has no parent, and Letter::close() has dropped its two cards, so both the
  // cards and the listeners are given anew at each opening. They must be in place before load().
  if (letter->parent() != this) {
    addChildAt(letter, 1);
    letter->setPrevNext(prevCard_, nextCard_);
    listenLetter(true);
  }
  letterOpen_ = true;
  letter->load(card);
  if (btnBack) btnBack->setVisible(true);
  if (btnHome) btnHome->setVisible(false);
}

// Runs `then` only after the pulse. Input is blocked for longer than the pulse lasts, so the
// button's action comes before the next press can.
void ABC::press(const std::shared_ptr<rt::DisplayObject>& button, rt::Slot then) {
  MouseTouch::hookTouch(*this, kButtonBlockSeconds);
  rt::Tween::killTweensOf(button);
  rt::Tween::sequence(button)
      .to(kPulseMs, {{"scaleX", kPulseScale}, {"scaleY", kPulseScale}})
      .to(kPulseMs, {{"scaleX", 1}, {"scaleY", 1}})
      .call(std::move(then));
}

void ABC::onBack() {
  if (btnBack) press(btnBack, rt::slot(&ABC::tryBack, this));
}

void ABC::closeLetter() {
  // tryBack() and a later onRemoved() may both ask for the close; the second call does nothing.
  if (!letterOpen_) return;
  letterOpen_ = false;
  Letter::getInstance()->clearLetter();
  listenLetter(false);
  hud(true);
}

void ABC::tryBack() {
  if (btnBack) btnBack->setVisible(false);
  if (btnHome) btnHome->setVisible(true);
  if (replayBtn) replayBtn->setVisible(false);
  closeLetter();
}

void ABC::onHome() {
  if (btnHome) press(btnHome, rt::slot(&ABC::tryHome, this));
}

// Only asks to leave: an open letter is closed by onRemoved() when the screen goes off the stage.
void ABC::tryHome() { dispatchEvent(rt::Event(MainApp::GO_MAP, true)); }

// Unlike press(), this does not wait for the pulse: the letter starts over at once while the
// button grows and then shrinks to nothing. onRequestReplay() brings its scale back.
void ABC::onReplay() {
  if (!replayBtn) return;
  MouseTouch::hookTouch(*this, kButtonBlockSeconds);
  rt::Tween::killTweensOf(replayBtn);
  rt::Tween::sequence(replayBtn)
      .to(kPulseMs, {{"scaleX", kPulseScale}, {"scaleY", kPulseScale}})
      .to(kPulseMs, {{"scaleX", 0}, {"scaleY", 0}});
  Letter::getInstance()->replay();
}

void ABC::onRequestReplay() {
  if (!replayBtn) return;
  rt::Rect v = ScreenSolution::getInstance().getViewport(*this);
  // The button may still be shrinking after onReplay(), and that tween would work against the one
  // that pops it in.
  rt::Tween::killTweensOf(replayBtn);
  replayBtn->setPosition(v.right() - kReplayInset, v.y + kReplayInset);
  replayBtn->setScale(0);
  replayBtn->setVisible(true);
  rt::Tween::to(replayBtn, kPulseMs, {{"scaleX", 1}, {"scaleY", 1}}, {.ease = rt::Ease::backOut(kReplayOvershoot)});
}

void ABC::onJumpLetter(rt::Event& e) {
  auto id = e.field("id");
  int target = id ? std::atoi(id->c_str()) : 0;
  // Checked before anything is closed, so a missing or non-numeric id, which becomes 0, leaves the
  // open letter alone.
  if (target < 1 || target > kCards) return;
  // Clearing takes the letter off this screen, and that makes showLetter() hand over the cards and
  // listeners again. letterOpen_ is set back by showLetter() too.
  Letter::getInstance()->clearLetter();
  listenLetter(false);
  letterOpen_ = false;
  showLetter(target);
  if (replayBtn) {
    rt::Tween::killTweensOf(replayBtn);
    replayBtn->setVisible(false);
  }
  if (!cards_) return;
  if (auto card = cards_->getChildByName("c" + std::to_string(target))) {
    rt::Tween::killTweensOf(cards_);
    // Puts the card's centre at canvas x 1175 if the bounds allow. With bounds of -4119 and 150, a
    // card at 3000 gives -1825, while one at 400 gives 775 and is held at 150.
    cards_->setX(std::clamp(kCanvasCentreX - card->x(), slideMinX, slideMaxX));
  }
}

// Leaving the stage (another screen in the shell's screen layer) stops the greeting and closes an open
// letter, so nothing it registered runs on behind the map.
void ABC::onRemoved() {
  SoundCtrller::getInstance().stopFx(FX_LETS_LEARN_LETTERS);
  fingerTouch_.clear();
  slideInfo.reset();
  speedStep(false);
  // With no letter open, the buttons already stand as the strip needs them.
  if (!letterOpen_) return;
  closeLetter();
  if (btnBack) btnBack->setVisible(false);
  if (btnHome) btnHome->setVisible(true);
  if (replayBtn) replayBtn->setVisible(false);
}
