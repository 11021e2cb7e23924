/*
 * Polls one address by chaining requests and timers: ask() sends a GET, its answer goes to
 * report(), and report() sets the timer for the next ask(). stop() cancels whichever is pending.
 */
#include "runtime/net/UrlMonitor.h"

namespace rt {

namespace {
constexpr long kFirstErrorStatus = 400;
constexpr double kAtOnceMs = 0;
}  // namespace

UrlMonitor::UrlMonitor(std::string url, Slot onStatus, double intervalMs)
    : url_(std::move(url)), onStatus_(std::move(onStatus)), intervalMs_(intervalMs) {}

UrlMonitor::~UrlMonitor() { stop(); }

void UrlMonitor::start() {
  if (running_) return;
  running_ = true;
  if (url_.empty()) {
    // Goes through a timer so that start() returns before the report.
    timer_ = Timers::instance().after(kAtOnceMs, slot(&UrlMonitor::reportUnavailable, this));
    return;
  }
  ask();
}

void UrlMonitor::stop() {
  running_ = false;
  request_.cancel();
  Timers::instance().cancel(timer_);
  timer_ = 0;
}

void UrlMonitor::ask() {
  timer_ = 0;
  if (!running_) return;
  HttpOptions options;
  options.timeoutMs = kRequestTimeoutMs;
  options.maxBytes = kMaxBodyBytes;
  request_ = Http::get(url_, options, slot(&UrlMonitor::onAnswer, this));
}

void UrlMonitor::onAnswer(const HttpResult& result) {
  if (!running_) return;
  // An answer too large for the cap still shows that the server is there.
  bool answered = result.status > 0 && result.status < kFirstErrorStatus;
  report(answered && (result.ok || result.error == HttpError::TooLarge));
}

void UrlMonitor::reportUnavailable() { report(false); }

void UrlMonitor::report(bool available) {
  if (!running_) return;
  available_ = available;
  // Set before onStatus_ runs, so a stop() made from that callback also cancels this timer. The
  // interval counts from the answer, not from the previous request.
  if (!url_.empty() && (!available || keepWatching_))
    timer_ = Timers::instance().after(intervalMs_, slot(&UrlMonitor::ask, this));
  onStatus_(available);
}

}  // namespace rt
