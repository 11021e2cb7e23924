/*
 * Drives one reveal clip from five frame numbers, each tied to a script in the constructor. The
 * two card scripts read the reward page at the moment they run, so its indexes must be set before
 * the clip gets there. A tap removes its own listener, hides the reward page and then lets the
 * state of the game host decide what follows.
 */
#include "ui/clips/CardReveal.h"

#include "MouseTouch.h"
#include "controller/sound/SoundCtrller.h"
#include "log.h"
#include "runtime/assets/ClassRegistry.h"
#include "ui/CarouselLink.h"
#include "ui/RewardPage.h"
#include "ui/SubGamePage.h"
#include "ui/clips/CardRevealLeft.h"
#include "ui/clips/CardRevealMiddle.h"
#include "ui/clips/CardRevealRight.h"

void CardReveal::registerClasses() {
  auto& registry = rt::ClassRegistry::instance();
  registry.addOnce<CardRevealLeft>(CardRevealLeft::SYMBOL);
  registry.addOnce<CardRevealMiddle>(CardRevealMiddle::SYMBOL);
  registry.addOnce<CardRevealRight>(CardRevealRight::SYMBOL);
}

CardReveal::CardReveal(const Frames& frames) {
  addFrameScript(frames.cardFrame, rt::slot(&CardReveal::showWonCard, this));
  addFrameScript(frames.othersFrame, rt::slot(&CardReveal::showOtherCards, this));
  addFrameScript(frames.soundFrame, rt::slot(&CardReveal::playSound, this));
  addFrameScript(frames.listenFrame, rt::slot(&CardReveal::listen, this));
  addFrameScript(frames.stopFrame, rt::Slot::of([this](const rt::Slot::Payload&) { stop(); }, this));
}

CardReveal::~CardReveal() = default;

RewardPage* CardReveal::page() const {
  auto* holder = parent();
  // The cast checks the grandparent, so a clip placed elsewhere logs the problem and leaves its
  // cards as they are.
  auto* page = holder ? dynamic_cast<RewardPage*>(holder->parent()) : nullptr;
  if (!page) log(this, "not inside the reward page's gift-box timeline");
  return page;
}

void CardReveal::setCard(const char* name, int frame) {
  if (auto card = std::dynamic_pointer_cast<rt::MovieClip>(child(name))) card->gotoAndStop(frame);
}

void CardReveal::showWonCard() {
  if (auto* p = page()) setCard("card1", p->curIdx);
}

void CardReveal::showOtherCards() {
  if (auto* p = page()) {
    setCard("card2", p->otherIdx1);
    setCard("card3", p->otherIdx2);
  }
}

void CardReveal::playSound() { SoundCtrller::getInstance().showFxNow(FX_GOT_CARD); }

void CardReveal::listen() {
  // Keeps the click listener single when this frame is entered again before a tap.
  if (listening_) return;
  listening_ = true;
  MouseTouch::addEventListener(*this, rt::PointerEvent::CLICK, rt::slot(&CardReveal::onTap, this));
}

void CardReveal::onTap() {
  SoundCtrller::getInstance().stopFx(FX_GOT_CARD);
  MouseTouch::removeEventListener(*this, rt::PointerEvent::CLICK, rt::slot(&CardReveal::onTap, this));
  // Cleared together with the listener, so the next pass over the listen frame can add it again.
  listening_ = false;
  RewardPage::getInstance()->hide();
  auto host = SubGamePage::getInstance();
  if (!host->isClosed()) host->tryComplete();
  // Asked again because tryComplete() may just have closed the host; while it stays open the
  // carousel is left alone.
  if (host->isClosed()) CarouselLink::updateCount();
}
