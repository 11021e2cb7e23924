#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/display/Stage.h"
#include "runtime/app/Clock.h"

namespace rt {

// One frame of the run, always in this order:
//   1. platform events (input, window, lifecycle, keys), sound and video backends (ends, frames), then
//      queued completions from workers;
//   2. due timers;
//   3. timelines (parents before children; frame scripts of entered frames run);
//   4. ENTER_FRAME to its listeners;
//   5. tweens, by the frame's dt;
//   6. render and present.
// The frame's dt is the difference of the clock's truncated readings, so sixty frames of a manual clock
// stepping 1000/60 ms make exactly 1000 ms.
class FrameLoop {
 public:
  static constexpr double kFrameRate = 60;
  static constexpr double kFrameMs = 1000.0 / kFrameRate;

  FrameLoop(std::shared_ptr<Stage> stage, Clock& clock);

  // Step 1's platform part; returns false when the app should quit.
  std::function<bool()> pollPlatform;
  // Step 6.
  std::function<void()> render;

  // Runs one frame; false when the platform asked to quit.
  bool runFrame();
  uint32_t lastDt() const { return lastDt_; }
  uint64_t frameCount() const { return frames_; }
  Stage& stage() { return *stage_; }

 private:
  std::shared_ptr<Stage> stage_;
  Clock& clock_;
  uint32_t lastNow_;
  uint32_t lastDt_ = 0;
  uint64_t frames_ = 0;
};

}  // namespace rt
