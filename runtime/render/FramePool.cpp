#include "runtime/render/FramePool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace rt {

namespace {
thread_local bool tInsideJob = false;

int defaultThreads() {
  int hardware = int(std::thread::hardware_concurrency());
  return std::clamp(hardware / 2, 1, FramePool::kMaxThreads);
}
}  // namespace

struct FramePool::State {
  std::mutex runMutex;  // one run at a time
  std::mutex mutex;     // guards what follows
  std::condition_variable wake, done;
  std::vector<std::thread> workers;
  int wanted = 1;
  bool stopping = false;
  uint64_t generation = 0;              // bumped by each run that hands out jobs
  const std::function<void(int)>* job = nullptr;
  int count = 0;
  std::atomic<int> next{0};             // the next job to take
  int busy = 0;                         // workers still in the current run
  std::exception_ptr error;

  // Takes and runs jobs of the current run until none is left.
  void drain() {
    for (int i; (i = next.fetch_add(1)) < count;) {
      try {
        (*job)(i);
      } catch (...) {
        std::lock_guard lock(mutex);
        if (!error) error = std::current_exception();
      }
    }
  }

  void work(uint64_t seen) {
    tInsideJob = true;
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [&] { return stopping || generation != seen; });
      if (stopping) return;
      seen = generation;
      lock.unlock();
      drain();
      lock.lock();
      if (--busy == 0) done.notify_one();
    }
  }

  void resize(int threads) {
    int extra = std::max(0, threads - 1);
    if (int(workers.size()) == extra) return;
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    wake.notify_all();
    for (auto& t : workers) t.join();
    workers.clear();
    stopping = false;
    for (int i = 0; i < extra; ++i) workers.emplace_back([this, g = generation] { work(g); });
  }
};

FramePool& FramePool::instance() {
  static FramePool pool(defaultThreads());
  return pool;
}

FramePool::FramePool(int threads) : state_(std::make_unique<State>()) { state_->wanted = std::max(1, threads); }

FramePool::~FramePool() {
  std::lock_guard run(state_->runMutex);
  state_->resize(1);
}

int FramePool::threads() const { return state_->wanted; }

void FramePool::setThreads(int threads) {
  std::lock_guard run(state_->runMutex);
  state_->wanted = std::max(1, threads);
}

void FramePool::run(int count, const std::function<void(int)>& job) {
  if (count <= 0) return;
  if (count == 1 || tInsideJob || state_->wanted == 1) {
    for (int i = 0; i < count; ++i) job(i);
    return;
  }
  State& s = *state_;
  std::lock_guard run(s.runMutex);
  s.resize(s.wanted);  // threads start at the first run that needs them
  {
    std::lock_guard lock(s.mutex);
    s.job = &job;
    s.count = count;
    s.next = 0;
    s.busy = int(s.workers.size());
    s.error = nullptr;
    ++s.generation;
  }
  s.wake.notify_all();
  tInsideJob = true;
  s.drain();
  tInsideJob = false;
  std::exception_ptr error;
  {
    std::unique_lock lock(s.mutex);
    s.done.wait(lock, [&] { return s.busy == 0; });
    s.job = nullptr;
    error = s.error;
  }
  if (error) std::rethrow_exception(error);
}

}  // namespace rt
