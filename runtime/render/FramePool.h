#pragma once
#include <functional>
#include <memory>

namespace rt {

// A few threads that share out one frame's drawing (composing bands of the frame, rasterising pieces) with
// the thread that asks. run() returns only when every job has finished, so jobs may use the caller's stack
// and data; the frame loop's model (one thread owns the scene) holds outside run(). Jobs must touch only
// what no other job of the same run writes. A run from inside a job, or on a pool of one thread, runs its
// jobs in order on the calling thread.
class FramePool {
 public:
  // Threads used by default, the caller's included: enough to share a frame, few enough to leave the
  // machine's other work (sound, video decoding, loading) its cores.
  static constexpr int kMaxThreads = 4;

  // The process's pool: min(kMaxThreads, half the hardware threads), at least one.
  static FramePool& instance();

  explicit FramePool(int threads);
  ~FramePool();
  FramePool(const FramePool&) = delete;
  FramePool& operator=(const FramePool&) = delete;

  // Threads taking part in a run, the caller's included.
  int threads() const;
  // Changes that number (1 runs everything on the caller); for benches and tests comparing the two.
  void setThreads(int threads);

  // Runs job(0) .. job(count - 1), spread over the pool's threads and the caller's. An exception thrown by
  // a job is rethrown here once all have finished (the first one, if several throw).
  void run(int count, const std::function<void(int)>& job);

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace rt
