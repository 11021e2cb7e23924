#pragma once
#include <string>

#include "runtime/app/Timers.h"
#include "runtime/events/Object.h"
#include "runtime/events/Slot.h"
#include "runtime/net/Http.h"

namespace rt {

// Watches whether an address answers. start() asks it at once with a GET, then again every `intervalMs`
// while it does not answer; each outcome goes to `onStatus` as a bool payload: true once the server has
// answered with a status below 400, false for anything else. An empty URL is never asked: it reports false
// once, on the next frame's timers, and waits. stop() ends it; no report comes after stop() or after the
// monitor is gone. After a true report it keeps asking only if `keepWatching` is set.
class UrlMonitor : public Object {
 public:
  static constexpr double kDefaultIntervalMs = 5000;
  static constexpr long kRequestTimeoutMs = 8000;
  static constexpr std::size_t kMaxBodyBytes = 64 * 1024;

  UrlMonitor(std::string url, Slot onStatus, double intervalMs = kDefaultIntervalMs);
  ~UrlMonitor() override;
  UrlMonitor(const UrlMonitor&) = delete;
  UrlMonitor& operator=(const UrlMonitor&) = delete;

  void start();
  void stop();
  bool running() const { return running_; }
  bool available() const { return available_; }
  void setKeepWatching(bool keep) { keepWatching_ = keep; }

 private:
  void ask();
  void onAnswer(const HttpResult& result);
  void report(bool available);
  void reportUnavailable();

  std::string url_;
  Slot onStatus_;
  double intervalMs_;
  bool running_ = false, available_ = false, keepWatching_ = false;
  HttpRequest request_;
  Timers::Id timer_ = 0;
};

}  // namespace rt
