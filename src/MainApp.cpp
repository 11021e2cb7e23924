/*
 * Runs the app from the moment the shell reaches the stage. init starts the services and asks for
 * the ad configuration; its report leads through an optional splash and one frame's wait to
 * doLater, which shows the intro clip, and LOAD_COMPLETED then lets initStart build the permanent
 * layers. From there on events steer: the part and map handlers swap what container holds, while
 * popup events set curPage and show the back button that closes it. The popup and top containers
 * are shared through GameData, which holds them only once initStart has run.
 */
#include "MainApp.h"

#include <algorithm>
#include <cstdlib>

#include "GDTConfig.h"
#include "abc_animals/vo/AnimalIndexVo.h"
#include "abc_food/ui/MoviePlayer.h"
#include "abc_letters/ABC.h"
#include "abc_food/vo/FoodIndexVo.h"
#include "LogApp.h"
#include "MouseTouch.h"
#include "controller/DailyLoginController.h"
#include "controller/DailyTaskController.h"
#include "controller/ExternalResManager.h"
#include "controller/GDTController.h"
#include "controller/MultiDragManager.h"
#include "controller/OperatorHint.h"
#include "controller/ScreenSolution.h"
#include "controller/sound/SoundCtrller.h"
#include "core/Ticker.h"
#include "log.h"
#include "runtime/assets/ClassRegistry.h"
#include "runtime/assets/PackageLoader.h"
#include "runtime/assets/SoundLibrary.h"
#include "runtime/display/Stage.h"
#include "runtime/system/System.h"
#include "ui/CrossPromo.h"
#include "runtime/video/VideoBackend.h"
#include "ui/LoadingPage.h"
#include "ui/MapView.h"
#include "ui/MoneyView.h"
#include "ui/ReviewPage.h"
#include "ui/SelectHooks.h"
#include "ui/SelectView.h"
#include "ui/WatchVideo.h"
#include "ui/WechatInfo.h"
#include "ui/WinPage.h"
#include "vo/GameData.h"

namespace {
constexpr const char* kLoadingClass = "Loading";
constexpr const char* kBackButtonClass = "BtnBack";

// Only these two systems count as touch by name; on others init goes by the stage's input mode, so
// a desktop that reports Touch is handled as touch too.
bool deviceHasTouch() { return rt::System::os() == "Android" || rt::System::os() == "iOS"; }
}  // namespace

MainApp::MainApp() {
  stop();
  if (stage()) {
    init();
  } else {
    addEventListener(rt::Event::ADDED_TO_STAGE, rt::Slot::of([this](const rt::Slot::Payload&) {
      // The listener stays attached, so started_ keeps a shell that leaves the stage and returns
      // from starting everything twice.
      if (!started_) init();
    }, this));
  }
}

void MainApp::init() {
  started_ = true;
  auto stagePtr = std::static_pointer_cast<rt::Stage>(stage()->shared_from_this());
  MouseTouch::init(*stagePtr, rt::System::os(), deviceHasTouch() || stagePtr->inputMode() == rt::Stage::InputMode::Touch);
  MultiDragManager::getInstance().setStage(stagePtr);
  DailyTaskController::getInstance().init();
  // The sound library arrives in the background; its sounds become playable by name then.
  rt::PackageLoader::load(SOUND_LIBRARY, rt::Slot::of([](const rt::Slot::Payload& p) {
    // The pointer form of any_cast gives null for another payload type instead of throwing. A
    // failed load is passed over, and start-up goes on without these sounds.
    if (auto r = std::any_cast<rt::PackageResult>(&p); r && r->ok()) rt::installSoundLibrary(*r->package);
  }, this));
  GameData::init(stagePtr);
  ScreenSolution::getInstance().init(*stagePtr, kDesignWidth, kDesignHeight);
  // The ticker starts before the request because GDTConfig sums its 10000 ms limit from ticks;
  // without them only the 20000 ms wall-clock limit would end a silent request.
  Ticker::getInstance().init(*this, kTickerRate);
  GDTConfig::getInstance().init(rt::slot(&MainApp::onConfigLoaded, this));
}

void MainApp::onConfigLoaded(const nlohmann::json& config) {
  if (configReported_) return;  // only the first report counts
  configReported_ = true;
  // A null from a failure or timeout, or an answer that is a list or a number, skips the splash
  // and goes straight on.
  if (config.is_object()) {
    GDTController::getInstance().init(config, rt::slot(&MainApp::onSplashComplete, this));
  } else {
    onSplashComplete();
  }
}

// One frame later, once.
void MainApp::onSplashComplete() { addEventListener(rt::Event::ENTER_FRAME, rt::slot(&MainApp::onNextFrame, this)); }

void MainApp::onNextFrame() {
  // ENTER_FRAME comes again with each frame, so without the removal doLater would run each time.
  removeEventListener(rt::Event::ENTER_FRAME, rt::slot(&MainApp::onNextFrame, this));
  doLater();
}

void MainApp::doLater() {
  removeChildren();
  ExternalResManager::getInstance().init(*this);
  if (auto intro = rt::ClassRegistry::instance().create(kLoadingClass)) addChild(intro);
  addEventListener(LOAD_COMPLETED, rt::slot(&MainApp::onLoadingComplete, this));
}

void MainApp::onLoadingComplete() {
  // A second LOAD_COMPLETED would otherwise clear the finished screen and build it anew.
  removeEventListener(LOAD_COMPLETED, rt::slot(&MainApp::onLoadingComplete, this));
  while (numChildren() > 0) removeChildAt(0);
  initStart();
}

void MainApp::initStart() {
  // Children added later lie above earlier ones, so this order is the stacking: screens at the
  // bottom, then the movie player, the popups, the back button above the popups it closes, and the
  // loading page above all of these. Moving an addChild call changes what covers what.
  container = std::make_shared<rt::DisplayContainer>();
  container->setName("container");
  addChild(container);
  addChild(MoviePlayer::getInstance());
  popContainer = std::make_shared<rt::DisplayContainer>();
  popContainer->setName("popContainer");
  addChild(popContainer);
  GameData::popupContainer = popContainer;
  btnBack = rt::ClassRegistry::instance().create<rt::MovieClip>(kBackButtonClass);
  if (btnBack) {
    btnBack->setName(BACK_BUTTON_NAME);
    btnBack->setVisible(false);
    addChild(btnBack);
    MouseTouch::addEventListener(*btnBack, rt::PointerEvent::CLICK, rt::slot(&MainApp::onBackClicked, this));
  }
  auto hud = CrossPromo::getInstance();
  hud->setVisible(true);
  addChild(hud);
  SelectHooks::instance().setHudVisible = [](bool visible) { CrossPromo::getInstance()->setVisible(visible); };
  addChild(LoadingPage::getInstance());
  addChild(WechatInfo::getInstance());
  addChild(WatchVideo::getInstance());
  topContainer = std::make_shared<rt::DisplayContainer>();
  topContainer->setName("topContainer");
  addChild(topContainer);
  GameData::topContainer = topContainer;
  addChild(MoneyView::getInstance());

  ScreenSolution::getInstance().addListener(rt::slot(&MainApp::layout, this));
  layout();
  addEventListener(POPUP_SHOWED, rt::slot(&MainApp::handleBackButton, this));
  addEventListener(HIDE_BACK_BUTTON, rt::slot(&MainApp::handleBackButton, this));
  SoundCtrller::getInstance().showMusic(MUSIC);
  stage()->addEventListener(rt::Event::ACTIVATE, rt::slot(&MainApp::handleActive, this));
  stage()->addEventListener(rt::Event::DEACTIVATE, rt::slot(&MainApp::handleActive, this));
  container->addChild(MapView::getInstance());

  addEventListener(GO_PART, rt::slot(&MainApp::onGoPart, this));
  addEventListener(GO_MAP, rt::slot(&MainApp::onGoMap, this));
  addEventListener(BACK_TO_START, rt::slot(&MainApp::onGoMap, this));
  DailyLoginController::getInstance()->init();
  OperatorHint::getInstance().init(*stage());
}

void MainApp::onGoMap() {
  container->removeChildren();
  container->addChild(MapView::getInstance());
  CrossPromo::getInstance()->setAsGame(false);
}

// The parts that exist so far: the letters, the food and animal carousels and the review quiz.
void MainApp::onGoPart(rt::Event& e) {
  auto idx = e.field("idx");
  // A missing idx or one without leading digits gives 0, while 2x gives 2.
  int part = idx ? std::atoi(idx->c_str()) : 0;
  if (part == PART_LETTERS) {
    // Only a rewarded video watched to its end opens the letters; otherwise the current screen stays.
    WatchVideo::getInstance()->show(rt::slot(&MainApp::goABC, this));
    return;
  }
  if (part == PART_REVIEW) {
    LoadingPage::getInstance()->show();
    CrossPromo::getInstance()->setAsGame(true);
    container->removeChildren();
    container->addChild(ReviewPage::getInstance());
    return;
  }
  // Checked before the container is emptied, so an unknown part leaves the current screen in
  // place.
  if (part != PART_FOOD && part != PART_ANIMALS) {
    log(*this, "GoPart", part, "has no part yet");
    return;
  }
  LoadingPage::getInstance()->show();
  CrossPromo::getInstance()->setAsGame(true);
  container->removeChildren();
  auto view = SelectView::getInstance();
  container->addChild(view);
  // Both arms are cast to IIndexVo because the conditional operator needs one common type. The
  // index is set before show, so it already matches the carousel being opened.
  GameData::indexVo = part == PART_FOOD ? std::static_pointer_cast<IIndexVo>(FoodIndexVo::getInstance())
                                        : std::static_pointer_cast<IIndexVo>(AnimalIndexVo::getInstance());
  view->show(part == PART_FOOD ? SelectView::FOOD : SelectView::ANIMALS);
}

void MainApp::goABC() {
  LoadingPage::getInstance()->show();
  CrossPromo::getInstance()->setAsGame(true);
  container->removeChildren();
  auto abc = ABC::getInstance();
  container->addChild(abc);
  LogApp::getInstance().logEvent("ABC");
  abc->show();
}

void MainApp::handleActive(rt::Event& e) {
  // Clip timelines carry no sound of their own here; the sound controller and the videos are all that sound.
  const bool away = e.type() == rt::Event::DEACTIVATE;
  SoundCtrller::getInstance().autoMute(away);
  // Coming back sets full volume, not whatever the volume was before.
  rt::Videos::setMasterVolume(away ? 0 : 1);
}

void MainApp::handleBackButton(rt::Event& e) {
  if (!btnBack) return;
  if (e.type() == HIDE_BACK_BUTTON) {
    btnBack->setVisible(false);
    return;
  }
  auto target = dynamic_cast<rt::DisplayObject*>(e.target());
  // A sender that is not an IPopPage leaves curPage empty: the button still appears, but a click
  // closes nothing. Being weak, the pointer does not keep a discarded page alive.
  curPage = target && dynamic_cast<IPopPage*>(target)
                ? std::static_pointer_cast<rt::DisplayObject>(target->shared_from_this())
                : std::weak_ptr<rt::DisplayObject>();
  btnBack->gotoAndPlay(1);
  btnBack->setVisible(true);
}

void MainApp::onBackClicked() {
  SoundCtrller::getInstance().showFxNow(FX_CLICK);
  // A traced word that is still to be won shows the win page again, and the page stays open.
  const std::string& word = GameData::unlockWord;
  // With unlockWord cat and ownedWords holding only dog, find reaches the end and the win page
  // returns. Once cat is owned, or unlockWord is empty, the click goes on to close the page.
  if (!word.empty() && std::find(GameData::ownedWords.begin(), GameData::ownedWords.end(), word) ==
                           GameData::ownedWords.end()) {
    WinPage::getInstance()->show();
    return;
  }
  // The locked pointer holds the page through onClose, even if the page removes itself from its
  // container there.
  if (auto page = curPage.lock()) {
    if (auto pop = dynamic_cast<IPopPage*>(page.get())) pop->onClose();
    curPage.reset();
    btnBack->setVisible(false);
  }
  SelectView::getInstance()->updateCount();
}

void MainApp::layout() {
  if (!btnBack) return;
  double scale = ScreenSolution::getInstance().scale;
  btnBack->setScale(scale);
  // The inset scales with the button: at scale 2 it is twice as large and sits twice as far from
  // the origin.
  btnBack->setPosition(kBackButtonInset * scale, kBackButtonInset * scale);
}
