#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace rt {

// Completions posted by worker threads (package decoding, HTTP, audio ends, video notices) and run on the
// main thread at step 1 of the next frame, in posting order. post() is thread-safe; drain() runs only
// what was posted before it began (a completion that posts again runs next frame).
class MainQueue {
 public:
  static MainQueue& instance();
  void post(std::function<void()> fn);
  // Runs the pending completions; returns how many ran.
  int drain();
  bool empty() const;
  // Blocks until something is posted or `ms` of real time has passed; true when something is pending.
  bool waitForPost(double ms);

 private:
  mutable std::mutex mutex_;
  std::condition_variable posted_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace rt
