/*
 * Takes one mini-game at a time from loading to closing. createGame() starts two independent
 * waits, for the curtain and for the package, and both lead to startWhenReady(), which lets play
 * begin once. Win, quit and failure come back as events or calls, and each way of closing runs
 * through onClose(), which drops the listeners, the timer, the game and its clip. Because the
 * loader and the curtain are shared objects, the page listens to them only while it waits.
 */
#include "ui/SubGamePage.h"

#include "ui/SelectHooks.h"

#include "LogApp.h"
#include "MainApp.h"
#include "controller/ResManager.h"
#include "controller/ScreenSolution.h"
#include "controller/sound/SoundCtrller.h"
#include "log.h"
#include "runtime/app/Random.h"
#include "ui/CarouselLink.h"
#include "ui/MoneyView.h"
#include "ui/LoadingPage.h"
#include "ui/PopupLayer.h"
#include "ui/WinPage.h"
#include "vo/GameData.h"
#include "vo/GameIndexVo.h"

std::shared_ptr<SubGamePage> SubGamePage::getInstance() {
  static std::shared_ptr<SubGamePage> instance = std::make_shared<SubGamePage>();
  return instance;
}

SubGamePage::SubGamePage() { setName("SubGamePage"); }

void SubGamePage::createGame(int game) {
  // The third test catches a host that has joined the layer while its package is still loading,
  // when neither game nor clip exists yet.
  if (curGame_ || gameClip_ || !isClosed()) onClose();
  isGameComplete_ = false;
  curtainDone_ = false;
  started_ = false;
  GameData::unlockWord.clear();
  auto& index = GameIndexVo::getInstance();
  index.setCurIdx(game);
  PopupLayer::join(*this);
  // Game numbers start at 1 but the configurations at 0: game 3 reads entry 2, while setCurIdx
  // above takes the 3 itself.
  gameConfig_ = index.getGameConfig(game - 1);

  auto curtain = LoadingPage::getInstance();
  // Added before show(), so that the end of the curtain cannot be missed.
  curtain->addEventListener(rt::Event::COMPLETE, rt::slot(&SubGamePage::onCurtainComplete, this));
  curtain->show();
  LogApp::getInstance().logEvent(ENTER_EVENT + gameConfig_.desc);

  const auto& fit = ScreenSolution::getInstance();
  setScale(fit.scale);
  setPosition(fit.xOffset, fit.yOffset);

  if (gameConfig_.view.empty()) {
    failAndClose("game " + std::to_string(game) + " has no package in the catalogue");
    return;
  }
  auto& loader = ResManager::getInstance();
  loader.loadFile(gameConfig_.view);
  loader.addEventListener(ResEvent::FILE_LOADED, rt::slot(&SubGamePage::onLoaded, this));
  loader.addEventListener(ResEvent::FILE_ERROR, rt::slot(&SubGamePage::onLoadFailed, this));
}

void SubGamePage::onLoaded(ResEvent& e) {
  // The loader serves other packages too; a listener left on it would take a later package for
  // this game's.
  stopWaitingForLoader();
  auto clip = std::dynamic_pointer_cast<rt::MovieClip>(e.content);
  if (!clip) {
    failAndClose("package " + gameConfig_.view + " has no clip to play on");
    return;
  }
  // Kept before the game is created, so that onClose() can remove the clip if create() returns
  // null.
  gameClip_ = clip;
  addChildAt(clip, 0);
  curGame_ = SubGame::create(gameConfig_.def, clip, gameConfig_.view);
  if (!curGame_) {
    failAndClose("no game " + gameConfig_.def + " for package " + gameConfig_.view);
    return;
  }
  curGame_->addEventListener(rt::Event::COMPLETE, rt::slot(&SubGamePage::onGameComplete, this));
  curGame_->addEventListener(SubGame::QUIT, rt::slot(&SubGamePage::onGameQuit, this));
  MoneyView::hide();
  if (auto& hud = SelectHooks::instance().setHudVisible) hud(false);  // the heads-up layer
  startWhenReady();
}

void SubGamePage::onLoadFailed(ResEvent& e) {
  stopWaitingForLoader();
  failAndClose("package " + gameConfig_.view + " failed to load: " + e.error);
}

void SubGamePage::onCurtainComplete() {
  stopWaitingForCurtain();
  curtainDone_ = true;
  startWhenReady();
}

void SubGamePage::startWhenReady() {
  // If the curtain ends first, curGame_ is still null and this returns; onLoaded() then calls
  // again and passes. In the other order curtainDone_ is what holds the first call back. started_
  // bars a second start.
  if (started_ || !curtainDone_ || !curGame_) return;
  started_ = true;
  // The game covers the carousel now: its cartoon preview need not hold a player.
  if (auto& rest = SelectHooks::instance().restMovie) rest();
  curGame_->onStart();
  bool first = rt::Random::instance().nextInt(2) == 0;
  SoundCtrller::getInstance().showMusic(first ? MUSIC_GAME_1 : MUSIC_GAME_2);
  cancelPopupShowed();
  popupTimer_ = rt::Timers::instance().after(kBackButtonDelayMs, rt::slot(&SubGamePage::sendPopupShowed, this));
}

void SubGamePage::sendPopupShowed() {
  // The timer has fired, so its id is cleared and cancelPopupShowed() will not cancel a spent one.
  popupTimer_ = 0;
  sendBubbling(MainApp::POPUP_SHOWED);
}

void SubGamePage::onGameComplete() {
  // A win within the first second would otherwise still send "PopupShowed" after the win page has
  // opened.
  cancelPopupShowed();
  GameIndexVo::getInstance().addGameCount();
  isGameComplete_ = true;
  // A further COMPLETE from the same game would count the play twice. The game itself stays until
  // onClose().
  stopListeningToGame();
  SoundCtrller::getInstance().showMusic(MUSIC_MENU);
  WinPage::getInstance()->show();
}

void SubGamePage::onGameQuit() {
  // Must precede onClose(): the event bubbles through the parents, and after leaving the layer the
  // page has none.
  sendBubbling(MainApp::HIDE_BACK_BUTTON);
  onClose();
  // Must follow onClose(), since the carousel ignores updateCount() while a game is open.
  CarouselLink::updateCount();
}

void SubGamePage::tryComplete() {
  if (isGameComplete_) {
    onClose();
    return;
  }
  GameData::unlockWord.clear();
  sendBubbling(MainApp::POPUP_SHOWED);
}

void SubGamePage::onClose() {
  SoundCtrller::getInstance().showMusic(MUSIC_MENU);
  cancelPopupShowed();
  stopWaitingForLoader();
  stopWaitingForCurtain();
  if (curGame_) {
    stopListeningToGame();
    // The member is emptied before destroy() runs, so a call back into onClose() from there finds
    // no game and cannot destroy it twice.
    auto game = std::move(curGame_);
    curGame_.reset();
    game->destroy();
  }
  if (gameClip_) {
    // The clip may have been moved to another parent by now; then only the reference is dropped.
    if (gameClip_->parent() == this) removeChild(gameClip_.get());
    gameClip_.reset();
  }
  PopupLayer::leave(*this);
  if (auto& wake = SelectHooks::instance().wakeMovie) wake();
}

void SubGamePage::failAndClose(const std::string& reason) {
  log(this, "closing the game:", reason);
  onClose();
  CarouselLink::updateCount();
}

void SubGamePage::stopWaitingForLoader() {
  auto& loader = ResManager::getInstance();
  loader.removeEventListener(ResEvent::FILE_LOADED, rt::slot(&SubGamePage::onLoaded, this));
  loader.removeEventListener(ResEvent::FILE_ERROR, rt::slot(&SubGamePage::onLoadFailed, this));
}

void SubGamePage::stopWaitingForCurtain() {
  LoadingPage::getInstance()->removeEventListener(rt::Event::COMPLETE,
                                                  rt::slot(&SubGamePage::onCurtainComplete, this));
}

void SubGamePage::stopListeningToGame() {
  if (!curGame_) return;
  curGame_->removeEventListener(rt::Event::COMPLETE, rt::slot(&SubGamePage::onGameComplete, this));
  curGame_->removeEventListener(SubGame::QUIT, rt::slot(&SubGamePage::onGameQuit, this));
}

void SubGamePage::cancelPopupShowed() {
  // Zero means that no timer is pending, so repeated calls do nothing.
  if (popupTimer_ != 0) rt::Timers::instance().cancel(popupTimer_);
  popupTimer_ = 0;
}

void SubGamePage::sendBubbling(const char* type) { dispatchEvent(rt::Event(type, true)); }
