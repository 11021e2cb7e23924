#include "runtime/app/FrameLoop.h"

#include "runtime/anim/TweenEngine.h"
#include "runtime/display/MovieClip.h"
#include "runtime/app/MainQueue.h"
#include "runtime/sound/Sound.h"
#include "runtime/app/Timers.h"
#include "runtime/video/VideoBackend.h"

namespace rt {

FrameLoop::FrameLoop(std::shared_ptr<Stage> stage, Clock& clock)
    : stage_(std::move(stage)), clock_(clock), lastNow_(clock.now()) {}

bool FrameLoop::runFrame() {
  uint32_t now = clock_.now();
  lastDt_ = now - lastNow_;
  lastNow_ = now;
  ++frames_;

  if (pollPlatform && !pollPlatform()) return false;
  Sound::backend().tick();  // posts the ends of plays whose time is up
  Videos::backend().tick();  // renders new video frames, posts video notices
  MainQueue::instance().drain();
  Timers::instance().runDue(clock_.exact());
  MovieClip::advanceTimelines(*stage_);
  EventDispatcher::broadcastEnterFrame();
  TweenEngine::instance().advance(lastDt_);
  if (render) render();
  return true;
}

}  // namespace rt
