/*
 * Keeps one pending receiver for each kind of ad and calls it when that ad's report arrives, or at
 * once where no ad can be shown. A request stores its receiver before it touches the bridge, and
 * the report handler takes it out again before calling it. supported_ is settled in the
 * constructor and guards the calls to the bridge. The showing flags and the sound mute are shared
 * between requests and reports, so their order matters.
 */
#include "controller/GDTController.h"

#include "ane/AirGDT/AirGDT.h"
#include "ane/AirGDT/events/BannerAdEvent.h"
#include "ane/AirGDT/events/InterstitialAdEvent.h"
#include "ane/AirGDT/events/NativeAdEvent.h"
#include "ane/AirGDT/events/SplashAdEvent.h"
#include "ane/AirGDT/events/VideoAdEvent.h"
#include "controller/sound/SoundCtrller.h"
#include "log.h"
#include "runtime/system/System.h"
#include "vo/GameData.h"

namespace {

// Takes a pending receiver out of its field, so that a receiver which asks again is not forgotten.
rt::Slot take(rt::Slot& pending) {
  // The field is emptied explicitly, so the result does not depend on what a move leaves behind.
  rt::Slot s = std::move(pending);
  pending = {};
  return s;
}

}  // namespace

GDTController& GDTController::getInstance() {
  if (!instance) instance = std::make_shared<GDTController>();
  return *instance;
}

// Runs once for the single instance, so a stage that is set later does not get the key listener.
GDTController::GDTController() {
  supported_ = AirGDT::isSupported();
  if (!supported_) return;
  auto bridge = AirGDT::getInstance();
  bridge->addEventListener(SplashAdEvent::AD_COMPLETE, rt::slot(&GDTController::onSplashComplete, this));
  bridge->addEventListener(VideoAdEvent::VIDEO_COMPLETE, rt::slot(&GDTController::onVideoComplete, this));
  bridge->addEventListener(InterstitialAdEvent::AD_COMPLETE, rt::slot(&GDTController::onInterstitialComplete, this));
  bridge->addEventListener(NativeAdEvent::AD_COMPLETE, rt::slot(&GDTController::onNativeComplete, this));
  bridge->addEventListener(BannerAdEvent::BANNER_RECEIVED, rt::slot(&GDTController::onBannerReceived, this));
  if (GameData::stage) {
    GameData::stage->addEventListener(rt::KeyEvent::KEY_DOWN, rt::slot(&GDTController::onKeyDown, this));
  } else {
    log(*this, "no stage yet: the Back and Home keys are not watched");
  }
}

GDTController::~GDTController() = default;

void GDTController::init(const nlohmann::json& config, rt::Slot callback) {
  splashCallback_ = std::move(callback);
  if (!supported_) {
    isSplashComplete = true;
    take(splashCallback_)();
    return;
  }
  AirGDT::getInstance()->init(config);
}

void GDTController::onSplashComplete() {
  // Later splash reports stop here. The flag is set before the receiver runs, so the receiver
  // already sees the splash as ended.
  if (isSplashComplete) return;
  isSplashComplete = true;
  take(splashCallback_)();
}

void GDTController::showVideo(rt::Slot callback) {
  videoCallback_ = std::move(callback);
  if (!supported_) {
    answerVideo(false);
    return;
  }
  auto bridge = AirGDT::getInstance();
  if (bridge->isVideoReady()) {
    // Flag and mute come before the bridge call, so a report arriving during that call can still
    // undo both.
    videoShowing_ = true;
    SoundCtrller::getInstance().adMute(true);
    bridge->showVideo();
    return;
  }
  if (bridge->isInterstitialReady()) {
    standInShowing_ = true;
    bridge->showInterstitial(false);
    return;
  }
  answerVideo(false);
}

void GDTController::onVideoComplete(VideoAdEvent& e) { answerVideo(e.complete()); }

// The state is cleared before the receiver runs. A receiver that asks for another video at once
// would otherwise have its new flag and mute undone.
void GDTController::answerVideo(bool complete) {
  videoShowing_ = false;
  SoundCtrller::getInstance().adMute(false);
  take(videoCallback_)(complete);
}

void GDTController::showInterstitial(rt::Slot callback) {
  interstitialCallback_ = std::move(callback);
  onInterstitialComplete();
}

void GDTController::onInterstitialComplete() {
  isAdShowed = false;
  standInShowing_ = false;
  take(interstitialCallback_)();
}

void GDTController::showNative(rt::Slot callback) {
  nativeCallback_ = std::move(callback);
  if (!supported_) {
    onNativeComplete();
    return;
  }
  // Set before the bridge call, so an end reported during it is not overwritten.
  isAdShowed = true;
  AirGDT::getInstance()->showNative();
}

void GDTController::onNativeComplete() {
  isAdShowed = false;
  take(nativeCallback_)();
}

void GDTController::onBannerReceived() {}

void GDTController::hideBanner(bool hide) {
  if (supported_) AirGDT::getInstance()->hideBanner(hide);
}

void GDTController::changeBannerPosition(int32_t position) {
  if (supported_) AirGDT::getInstance()->setBannerPosition(position);
}

void GDTController::removeAds() {
  if (supported_) AirGDT::getInstance()->removeAds();
}

void GDTController::onKeyDown(rt::KeyEvent& e) {
  // The key event is left as it is: whatever the system does for the key still happens.
  if (e.key != rt::KeyEvent::Key::Back && e.key != rt::KeyEvent::Key::Home) return;
  // The answer comes to onQuitAnswer, where a "no" changes nothing.
  rt::System::confirm(QUIT_TITLE, QUIT_MESSAGE, QUIT_YES, QUIT_NO, rt::slot(&GDTController::onQuitAnswer, this));
}

void GDTController::onQuitAnswer(bool yes) {
  // exitApp runs the before-exit hooks first: the shell's store flush is one of them.
  if (yes) rt::System::exitApp();
}
