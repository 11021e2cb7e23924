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
  std::mutex mutex;     // guards what follows, but for the atomics
  std::condition_variable wake, done;
  std::vector<std::thread> workers;
  int wanted = 1;
  bool stopping = false;
  uint64_t generation = 0;  // bumped by each run that hands out jobs
  const std::function<void(int)>* job = nullptr;
  // The current run's generation, job count and next job to take, in one word, so a worker that wakes
  // late (its run over, perhaps the next begun) takes nothing that is not its run's: a run returns once
  // its jobs have finished, without waiting for workers that never woke to take one.
  std::atomic<uint64_t> ticket{0};
  std::atomic<int> finished{0};  // jobs of the current run done
  int count = 0;
  std::exception_ptr error;

  static constexpr int kIndexBits = 16;  // job counts and indices; the generation has the rest
  static constexpr uint64_t kIndexMask = (uint64_t(1) << kIndexBits) - 1;
  static constexpr uint64_t kGenerationMask = ~uint64_t(0) >> (2 * kIndexBits);
  static uint64_t pack(uint64_t generation, uint64_t count, uint64_t next) {
    return (generation << (2 * kIndexBits)) | (count << kIndexBits) | next;
  }

  // Takes and runs jobs of run `seen` (whose job is `run`, called only while that run lasts) until none is
  // left.
  void drain(uint64_t seen, const std::function<void(int)>* run) {
    for (uint64_t t = ticket.load();;) {
      uint64_t generationOf = t >> (2 * kIndexBits), countOf = (t >> kIndexBits) & kIndexMask, next = t & kIndexMask;
      if (generationOf != (seen & kGenerationMask) || next >= countOf) return;
      if (!ticket.compare_exchange_weak(t, t + 1)) continue;
      try {
        (*run)(int(next));
      } catch (...) {
        std::lock_guard lock(mutex);
        if (!error) error = std::current_exception();
      }
      if (finished.fetch_add(1) + 1 == int(countOf)) {
        std::lock_guard lock(mutex);
        done.notify_one();
      }
      t = ticket.load();
    }
  }

  void work(uint64_t seen) {
    tInsideJob = true;
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [&] { return stopping || generation != seen; });
      if (stopping) return;
      seen = generation;
      const std::function<void(int)>* run = job;
      lock.unlock();
      drain(seen, run);
      lock.lock();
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
  if (count == 1 || tInsideJob || state_->wanted == 1 || uint64_t(count) > State::kIndexMask) {
    for (int i = 0; i < count; ++i) job(i);
    return;
  }
  State& s = *state_;
  std::lock_guard run(s.runMutex);
  s.resize(s.wanted);  // threads start at the first run that needs them
  uint64_t seen;
  {
    std::lock_guard lock(s.mutex);
    s.job = &job;
    s.count = count;
    s.finished = 0;
    s.error = nullptr;
    seen = ++s.generation;
    s.ticket = State::pack(seen & State::kGenerationMask, uint64_t(count), 0);
  }
  s.wake.notify_all();
  tInsideJob = true;
  s.drain(seen, &job);
  tInsideJob = false;
  std::exception_ptr error;
  {
    std::unique_lock lock(s.mutex);
    s.done.wait(lock, [&] { return s.finished.load() == s.count; });
    s.job = nullptr;
    error = s.error;
  }
  if (error) std::rethrow_exception(error);
}

}  // namespace rt
