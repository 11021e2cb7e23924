/*
 * Keeps the state of a play and leaves the playing itself to the virtual hooks. Public calls check
 * and change the state, call a hook and, where there is something to tell, queue a notice. A
 * queued notice comes back through deliver(), which compares its serial with serial_, updates
 * duration_ or active_ and then calls the listener.
 */
#include "runtime/video/VideoStream.h"

#include <algorithm>

#include "runtime/app/MainQueue.h"
#include "runtime/assets/PackageLoader.h"
#include "runtime/video/VideoAddress.h"
#include "runtime/video/VideoBackend.h"
#include "runtime/log/Log.h"

namespace rt {

VideoStream::~VideoStream() {
  if (auto t = target_.lock()) t->setAttached(false);
}

void VideoStream::play(const std::string& address) {
  // Raised before the address is checked, so the Error below carries the new serial while notices
  // of the earlier play stop matching.
  ++serial_;
  duration_ = 0;
  paused_ = false;
  std::string error;
  auto resolved = resolveVideoAddress(address, PackageLoader::root(), error);
  if (!resolved) {
    active_ = false;
    stopPlay();
    logWarning("Video", error);
    post(serial_, {VideoNotice::Kind::Error, {}, error});
    return;
  }
  active_ = true;
  startPlay(*resolved);
}

void VideoStream::pause() {
  if (!active_ || paused_) return;
  paused_ = true;
  setPausedState(true);
  post(serial_, {VideoNotice::Kind::Paused, {}, {}});
}

void VideoStream::resume() {
  if (!active_ || !paused_) return;
  paused_ = false;
  setPausedState(false);
  post(serial_, {VideoNotice::Kind::Unpaused, {}, {}});
}

void VideoStream::seek(double seconds) {
  if (!active_ || duration_ <= 0) return;
  // With a length of 60, a seek to 75 starts as 60 and one to -5 as 0.
  startSeek(std::clamp(seconds, 0.0, duration_));
}

void VideoStream::close() {
  ++serial_;  // whatever the old play still says is stale from now on
  // The serial is raised even when nothing plays, so an Error still queued from a refused play()
  // is dropped too.
  if (!active_) return;
  active_ = false;
  paused_ = false;
  stopPlay();
}

void VideoStream::setVolume(double volume) {
  volume_ = std::clamp(volume, 0.0, 1.0);
  applyVolume(volume_ * Videos::masterVolume());
}

void VideoStream::attach(std::shared_ptr<VideoTarget> target) {
  auto old = target_.lock();
  // Also true when both are null, as in detach() without a live target.
  if (old == target) {
    if (target) target->setAttached(true);
    return;
  }
  if (old) old->setAttached(false);
  target_ = target;
  if (target) target->setAttached(true);
}

void VideoStream::detach() { attach(nullptr); }

void VideoStream::deliver(uint64_t serial, VideoNotice notice) {
  // Both serials start at 0, so before the first play() or close() even a matching notice is
  // dropped.
  if (serial != serial_ || serial == failedSerial_) return;
  switch (notice.kind) {
    case VideoNotice::Kind::MetaData:
      duration_ = notice.meta.duration;
      break;
    case VideoNotice::Kind::Error:
      failedSerial_ = serial;
      active_ = false;
      break;
    default:
      break;
  }
  listener_(notice);
}

void VideoStream::post(uint64_t serial, VideoNotice notice) {
  std::weak_ptr<Object> self = weak_from_this();
  MainQueue::instance().post([self, serial, notice = std::move(notice)] {
    if (auto s = std::static_pointer_cast<VideoStream>(self.lock())) s->deliver(serial, notice);
  });
}

}  // namespace rt
