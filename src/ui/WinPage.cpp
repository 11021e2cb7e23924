/*
 * Runs the win celebration as a chain: show() slides the page in, the end of the tween starts the
 * timeline, and the last frame hands control to the game host. The page stands on frame 1 while it
 * slides, so the praise and the ending wait until it has arrived.
 */
#include "ui/WinPage.h"

#include "ui/SinglePage.h"

#include "MainApp.h"
#include "controller/ScreenSolution.h"
#include "controller/sound/SoundCtrller.h"
#include "runtime/anim/Tween.h"
#include "runtime/assets/ClassRegistry.h"
#include "ui/CarouselLink.h"
#include "ui/PopupLayer.h"
#include "ui/RewardPage.h"
#include "ui/SubGamePage.h"
#include "vo/GameIndexVo.h"

std::shared_ptr<WinPage> WinPage::getInstance() { return singlePage<WinPage>(SYMBOL); }

void WinPage::registerClass() { rt::ClassRegistry::instance().addOnce<WinPage>(SYMBOL); }

WinPage::WinPage() {
  setName(SYMBOL);
  stop();
  // Art shorter than kPraiseFrame gets no praise script but still ends through its last frame.
  if (totalFrames() >= kPraiseFrame) addFrameScript(kPraiseFrame, rt::slot(&WinPage::onPraise, this));
  addFrameScript(totalFrames(), rt::slot(&WinPage::onLastFrame, this));
}

void WinPage::show() {
  PopupLayer::join(*this);
  dispatchEvent(rt::Event(MainApp::HIDE_BACK_BUTTON, true));
  const auto& fit = ScreenSolution::getInstance();
  setScale(fit.scale);
  if (!viewport_) {
    setPosition(fit.xOffset, fit.yOffset);
    // Measured with the page at its fitted place, before the slide moves it; later shows reuse the
    // result.
    viewport_ = fit.getViewport(*this);
    setScrollRect(viewport_);
  }
  // The viewport is in the page's own units; scaled, it spans the screen, so this is just below it.
  setPosition(0, viewport_->height * fit.scale);
  gotoAndStop(1);
  rt::Tween::to(this, kSlideMs, {{"y", 0}}, {.onComplete = rt::slot(&WinPage::onSlidUp, this)});
}

void WinPage::onSlidUp() { play(); }

void WinPage::onPraise() { SoundCtrller::getInstance().showRight(); }

void WinPage::onLastFrame() {
  stop();
  PopupLayer::leave(*this);
  auto host = SubGamePage::getInstance();
  // Comes before the isClosed() test below, since completing may close the host.
  host->tryComplete();
  auto words = GameIndexVo::getInstance().getWords();
  if (!words.empty()) {
    RewardPage::getInstance()->show(words);
  } else if (host->isClosed()) {
    CarouselLink::updateCount();
  }
}
