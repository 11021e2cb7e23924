/*
 * Watches an address and switches the overlay's views by the answers. Joining the stage creates
 * the UrlMonitor, whose reports reach onStatus: a failed one shows the hint, and the first good
 * one latches avaliable_, ends the watching and sends NETWORK_OK. The retry button only swaps the
 * hint for the wait view until a timer swaps them back, so it is the monitor's own reports that
 * bring the change. setProgress fills the progress view with figures its caller supplies.
 */
#include "ui/NetworkMonitor.h"

#include <cmath>

#include "MouseTouch.h"
#include "controller/ScreenSolution.h"
#include "runtime/display/TextField.h"
#include "ui/SinglePage.h"

namespace {
constexpr const char* kBg = "bg";
constexpr const char* kClose = "btnClose";
constexpr const char* kHint = "hintView";
constexpr const char* kRetry = "retryBtn";
constexpr const char* kWait = "waitView";
constexpr const char* kProgress = "loadingProgressView";
constexpr const char* kBar = "progressBar";
constexpr double kCloseX = 90, kCloseY = 86;  // design px from the top-left corner
}  // namespace

std::shared_ptr<NetworkMonitor> NetworkMonitor::getInstance() { return singlePage<NetworkMonitor>(SYMBOL); }

void NetworkMonitor::registerClass() { rt::ClassRegistry::instance().addOnce<NetworkMonitor>(SYMBOL); }

NetworkMonitor::NetworkMonitor() : fit_(*this, [this] { layout(); }) {
  setName(SYMBOL);
  addEventListener(rt::Event::ADDED_TO_STAGE, rt::slot(&NetworkMonitor::onAdded, this));
  addEventListener(rt::Event::REMOVED_FROM_STAGE, rt::slot(&NetworkMonitor::onRemoved, this));
  if (auto close = child(kClose))
    MouseTouch::addEventListener(*close, rt::PointerEvent::CLICK, rt::slot(&NetworkMonitor::onCloseTap, this));
  if (auto hint = std::dynamic_pointer_cast<rt::DisplayContainer>(getChildByName(kHint))) {
    if (auto retry = hint->getChildByName(kRetry))
      MouseTouch::addEventListener(*retry, rt::PointerEvent::CLICK, rt::slot(&NetworkMonitor::onRetryTap, this));
  }
  reset();
}

// The pending retry display is bound to this object and must not outlive it.
NetworkMonitor::~NetworkMonitor() { rt::Timers::instance().cancel(retryTimer_); }

void NetworkMonitor::reset() {
  if (monitor_) monitor_->stop();
  monitor_.reset();
  rt::Timers::instance().cancel(retryTimer_);
  retryTimer_ = 0;
  // Clearing the latch lets the next onAdded start a new watch.
  avaliable_ = false;
  hide();
  setShown(kHint, false);
  setShown(kProgress, false);
  auto progress = getChildByName(kProgress);
  setText(progress.get(), "loadedTxt", "");
  setText(progress.get(), "totalTxt", "");
  setText(progress.get(), "progressTxt", "0%");
}

void NetworkMonitor::setAddress(std::string url) {
  address_ = std::move(url);
  // An existing monitor holds the old address, so it is replaced, at once when on the stage and
  // otherwise on the next joining. After a good answer onAdded refuses, and the new address is not
  // watched until reset().
  if (monitor_) {
    monitor_->stop();
    monitor_.reset();
    if (stage()) onAdded();
  }
}

void NetworkMonitor::onAdded() {
  // A monitor kept from an earlier visit is still at work, as onRemoved leaves it running, so no
  // second one is made.
  if (avaliable_ || monitor_ || address_.empty()) return;
  monitor_ = std::make_unique<rt::UrlMonitor>(address_, rt::slot(&NetworkMonitor::onStatus, this));
  monitor_->start();
}

// Leaving the stage does not stop the watching: the loading goes on without the overlay.
void NetworkMonitor::onRemoved() {}

void NetworkMonitor::onStatus(bool available) {
  // Reports after the first good one are dropped, which keeps NETWORK_OK to a single sending.
  if (avaliable_) return;
  if (!available) {
    // A failed report during the retry display ends the wait early; the timer, still running,
    // later sets the same two views again.
    setShown(kHint, true);
    setShown(kWait, false);
    return;
  }
  avaliable_ = true;
  rt::Timers::instance().cancel(retryTimer_);
  retryTimer_ = 0;
  // The monitor is stopped but not destroyed, because this code runs inside its own report.
  if (monitor_) monitor_->stop();
  setShown(kHint, false);
  setShown(kWait, false);
  setShown(kProgress, true);
  rt::Event ok(NETWORK_OK);
  dispatchEvent(ok);
}

void NetworkMonitor::onCloseTap(rt::Event&) { hide(); }

void NetworkMonitor::onRetryTap(rt::Event&) {
  setShown(kHint, false);
  setShown(kWait, true);
  // A repeated tap starts the full display time anew instead of being cut short by the earlier
  // timer.
  rt::Timers::instance().cancel(retryTimer_);
  retryTimer_ = rt::Timers::instance().after(RETRY_DISPLAY_MS, rt::slot(&NetworkMonitor::onRetryDisplayEnd, this));
}

void NetworkMonitor::onRetryDisplayEnd() {
  retryTimer_ = 0;
  setShown(kWait, false);
  setShown(kHint, true);
}

void NetworkMonitor::setProgress(double loaded, double total) {
  // A total of 0 is turned into NaN, so that one test drops it together with the other unusable
  // ratios.
  double ratio = total == 0 ? NAN : loaded / total;
  if (std::isnan(ratio) || std::isinf(ratio)) return;
  auto progress = getChildByName(kProgress);
  // Adding 0.5 before the floor rounds halves up: 1 of 8 is 12.5 and shows as 13%.
  int percent = static_cast<int>(std::floor(ratio * 100 + 0.5));
  setText(progress.get(), "loadedTxt", std::to_string(static_cast<long long>(loaded)));
  setText(progress.get(), "totalTxt", "/" + std::to_string(static_cast<long long>(total)));
  setText(progress.get(), "progressTxt", std::to_string(percent) + "%");
  auto* view = dynamic_cast<rt::DisplayContainer*>(progress.get());
  auto bar = view ? std::dynamic_pointer_cast<rt::MovieClip>(view->getChildByName(kBar)) : nullptr;
  // The bar's frames are 1 to 100: its first frame stands for 0 %.
  if (bar) bar->gotoAndStop(std::clamp(percent, 1, bar->totalFrames()));
}

void NetworkMonitor::layout() {
  const auto& fit = ScreenSolution::getInstance();
  if (auto close = getChildByName(kClose)) {
    close->setScaleX(fit.scale);
    close->setScaleY(fit.scale);
    close->setPosition(kCloseX * fit.scale, fit.yPlaceHolder + kCloseY * fit.scale);
  }
  auto centre = [&](const char* name, double sx, double sy) {
    auto view = getChildByName(name);
    if (!view) return;
    view->setScaleX(sx);
    view->setScaleY(sy);
    // The bounds are read after scaling, and the view moves by the gap between its present box and
    // the centred one, so its origin may lie anywhere in the art. With curW 1000, a box 400 wide
    // at x 50 moves by 300 - 50 = 250.
    rt::Rect b = view->getBounds(this);
    view->setPosition(view->x() + (fit.curW - b.width) / 2 - b.x, view->y() + (fit.curH - b.height) / 2 - b.y);
  };
  // The background takes separate x and y scales to fill the screen; the other views use the
  // uniform scale and keep their proportions.
  centre(kBg, fit.scaleX, fit.scaleY);
  for (const char* name : {kProgress, kHint, kWait}) centre(name, fit.scale, fit.scale);
}

void NetworkMonitor::setShown(const char* name, bool shown) {
  if (auto view = getChildByName(name)) view->setVisible(shown);
}

// A null view fails the cast like one that is no container, so callers may pass the result of a
// lookup unchecked. A missing text field is skipped as well.
void NetworkMonitor::setText(rt::DisplayObject* view, const char* name, const std::string& text) {
  auto* box = dynamic_cast<rt::DisplayContainer*>(view);
  if (!box) return;
  if (auto field = std::dynamic_pointer_cast<rt::TextField>(box->getChildByName(name))) field->setText(text);
}
