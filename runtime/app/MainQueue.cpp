#include "runtime/app/MainQueue.h"

#include <chrono>

namespace rt {

MainQueue& MainQueue::instance() {
  // Never destroyed: worker threads (a video core, an audio end) may still post while statics are torn down
  // at exit, and a post into a destroyed queue would corrupt the heap.
  static MainQueue* q = new MainQueue;
  return *q;
}

void MainQueue::post(std::function<void()> fn) {
  if (!fn) return;
  {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(fn));
  }
  posted_.notify_all();
}

bool MainQueue::waitForPost(double ms) {
  std::unique_lock lock(mutex_);
  return posted_.wait_for(lock, std::chrono::duration<double, std::milli>(ms), [this] { return !pending_.empty(); });
}

int MainQueue::drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(pending_);
  }
  for (auto& fn : batch) fn();
  return static_cast<int>(batch.size());
}

bool MainQueue::empty() const {
  std::lock_guard lock(mutex_);
  return pending_.empty();
}

}  // namespace rt
