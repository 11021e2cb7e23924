#pragma once
#include <memory>
#include <string>

#include "runtime/app/Timers.h"
#include "runtime/display/MovieClip.h"
#include "runtime/net/UrlMonitor.h"
#include "ui/FitOnStage.h"

// The network monitor: a full-screen overlay (symbol "NetworkMonitor" of the main package: `bg`, `btnClose`,
// `hintView` with `retryBtn`, `waitView`, `loadingProgressView` with `loadedTxt`, `totalTxt`, `progressTxt`
// and the 100-frame `progressBar`) over a URL-availability monitor of the maker's site.
//
// Hidden at creation, and shown only by show(). While on the stage it watches its address; the first
// answer sets `avaliable`, stops the watching and the retry display, shows the progress view and sends the
// plain event "NetworkOK" once. A report of no answer shows the hint; `retryBtn` shows the wait view for
// RETRY_DISPLAY_MS. setProgress shows a download's progress.
class NetworkMonitor : public rt::MovieClip {
 public:
  static constexpr const char* SYMBOL = "NetworkMonitor";
  static constexpr const char* NETWORK_OK = "NetworkOK";
  static constexpr double RETRY_DISPLAY_MS = 5000;

  static std::shared_ptr<NetworkMonitor> getInstance();
  static void registerClass();

  NetworkMonitor();
  ~NetworkMonitor() override;

  // The address watched while on the stage ("" watches nothing: no report ever comes).
  void setAddress(std::string url);
  // Nothing for a total of 0 or a ratio that is not a number; else the texts, the percent (halves up) and
  // the bar's frame of that percent.
  void setProgress(double loaded, double total);
  void show() { setVisible(true); }
  void hide() { setVisible(false); }
  bool avaliable() const { return avaliable_; }
  // Back to the state at creation (tests).
  void reset();

 private:
  void onAdded();
  void onRemoved();
  void onStatus(bool available);
  void onCloseTap(rt::Event& e);
  void onRetryTap(rt::Event& e);
  void onRetryDisplayEnd();
  void layout();
  void setShown(const char* name, bool shown);
  void setText(rt::DisplayObject* view, const char* name, const std::string& text);

  std::string address_;
  std::unique_ptr<rt::UrlMonitor> monitor_;
  bool avaliable_ = false;
  rt::Timers::Id retryTimer_ = 0;
  FitOnStage fit_;
};
