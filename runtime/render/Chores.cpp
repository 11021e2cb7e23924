/*
 * Runs posted chores one at a time on a single worker thread, started by the first post and fed
 * through a locked queue. The queue's destructor sets the stop flags, then joins the worker once
 * the queue is empty.
 */
#include "runtime/render/Chores.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace rt {

namespace {

std::atomic<bool> stopped{false};  // constant-initialised: valid while other statics are destroyed

class Queue {
 public:
  ~Queue() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      stopped = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();  // after what is queued has run
  }

  void add(std::function<void()> chore) {
    {
      std::lock_guard lock(mutex_);
      if (!stopping_) {
        if (!thread_.joinable()) thread_ = std::thread([this] { serve(); });
        queue_.push_back(std::move(chore));
        // A moved-from function has no guaranteed state, so clearing it marks the chore as queued;
        // otherwise it runs below, outside the lock.
        chore = nullptr;
      }
    }
    if (chore) return chore();
    wake_.notify_one();
  }

 private:
  void serve() {
    std::unique_lock lock(mutex_);
    while (true) {
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, with nothing left
      std::function<void()> chore = std::move(queue_.front());
      queue_.pop_front();
      // Released while the chore runs, so other threads, or the chore itself, can post without
      // blocking.
      lock.unlock();
      chore();
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace

void Chores::post(std::function<void()> chore) {
  if (stopped) return chore();
  static Queue queue;
  queue.add(std::move(chore));
}

}  // namespace rt
