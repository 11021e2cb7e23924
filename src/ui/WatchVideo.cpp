/*
 * Holds one callback and its payload between show() and the ad flow's answer. show() stores the
 * pair and makes the page visible, onTap() passes the request on, and onVideoAnswer() spends the
 * pair if the video was watched. Both tap handlers ask requestPending() first, so during a pending
 * request the page can be neither closed nor asked again.
 */
#include "ui/WatchVideo.h"

#include "ui/SinglePage.h"

#include "MouseTouch.h"
#include "controller/GDTController.h"
#include "controller/ScreenSolution.h"
#include "controller/sound/SoundCtrller.h"
#include "runtime/assets/ClassRegistry.h"

namespace {
constexpr const char* kCloseButton = "btnClose";
}

std::shared_ptr<WatchVideo> WatchVideo::getInstance() { return singlePage<WatchVideo>(SYMBOL); }

void WatchVideo::registerClass() { rt::ClassRegistry::instance().addOnce<WatchVideo>(SYMBOL); }

WatchVideo::WatchVideo() {
  setName(SYMBOL);
  setVisible(false);
  if (auto close = child(kCloseButton)) {
    MouseTouch::addEventListener(*close, rt::PointerEvent::CLICK, rt::slot(&WatchVideo::onCloseTap, this));
  }
  MouseTouch::addEventListener(*this, rt::PointerEvent::CLICK, rt::slot(&WatchVideo::onTap, this));
}

void WatchVideo::show(rt::Slot callback, rt::Slot::Payload params) {
  if (!GDTController::getInstance().isSupported()) {
    // No ads at all on this platform (a desktop run with --ads none): nothing can be watched, so what the
    // prompt guards opens at once.
    callback(params);
    return;
  }
  callback_ = std::move(callback);
  params_ = std::move(params);
  SoundCtrller::getInstance().showFx(FX_WATCH_ADS);
  const auto& fit = ScreenSolution::getInstance();
  setScaleX(fit.scale);
  setScaleY(fit.scale);
  setX(fit.xOffset);
  setY(fit.yOffset);
  setVisible(true);
}

bool WatchVideo::requestPending() const {
  // Reads the static instance directly, so with no controller yet the answer is simply false.
  return GDTController::instance && GDTController::instance->isVideoPending();
}

void WatchVideo::onCloseTap(rt::Event& e) {
  // Without this the click would bubble to the page's own listener, and onTap() would ask for a
  // video.
  e.stopPropagation();
  if (requestPending()) return;
  SoundCtrller::getInstance().stopFx(FX_WATCH_ADS);
  hide();
}

void WatchVideo::onTap() {
  if (!visible() || requestPending()) return;
  SoundCtrller::getInstance().stopFx(FX_WATCH_ADS);
  GDTController::getInstance().showVideo(rt::slot(&WatchVideo::onVideoAnswer, this));
}

void WatchVideo::onVideoAnswer(bool watched) {
  hide();
  if (!watched) return;
  // Both members are moved out and reset before the call, so a callback that calls show() again
  // stores a new request that nothing here wipes afterwards.
  rt::Slot callback = std::move(callback_);
  rt::Slot::Payload params = std::move(params_);
  callback_ = {};
  params_.reset();
  callback(params);
}

void WatchVideo::hide() { setVisible(false); }
