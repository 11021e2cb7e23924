/*
 * Holds the installed backend and the master volume for the whole process. The volume lives
 * outside the backend, so it survives a change of backend. A new value travels from Videos through
 * the backend's weak list to each live stream.
 */
#include "runtime/video/VideoBackend.h"

#include <algorithm>

#include "runtime/app/MainQueue.h"

namespace rt {

namespace {

// Plays nothing: every play ends in an Error.
class NoVideoStream : public VideoStream {
 public:
  double time() const override { return 0; }

 protected:
  void startPlay(const std::string& address) override {
    post(serial(), {VideoNotice::Kind::Error, {}, "no video backend for " + address});
  }
  void setPausedState(bool) override {}
  void startSeek(double) override {}
  void stopPlay() override {}
  void applyVolume(double) override {}
};

class NoVideoBackend : public VideoBackend {
 public:
  std::shared_ptr<VideoStream> createStream() override {
    auto s = std::make_shared<NoVideoStream>();
    track(s);
    return s;
  }
  const char* name() const override { return "none"; }
};

double master = 1;

// Built on first use, so the accessor never yields null; setBackend() assigns through the returned
// reference.
std::shared_ptr<VideoBackend>& installed() {
  static std::shared_ptr<VideoBackend> backend = std::make_shared<NoVideoBackend>();
  return backend;
}

}  // namespace

void VideoBackend::track(const std::shared_ptr<VideoStream>& stream) {
  std::erase_if(tracked_, [](const auto& w) { return w.expired(); });
  tracked_.push_back(stream);
}

void VideoBackend::refreshVolumes() {
  auto streams = tracked_;
  // Setting a stream's own volume again leaves that value as it was, but has the stream work out
  // its loudness with the new master.
  for (auto& w : streams)
    if (auto s = w.lock()) s->setVolume(s->volume());
}

void Videos::setMasterVolume(double volume) {
  // Stored before the refresh, which relies on the new value; 1.5 becomes 1.
  master = std::clamp(volume, 0.0, 1.0);
  backend().refreshVolumes();
}

double Videos::masterVolume() { return master; }

VideoBackend& Videos::backend() { return *installed(); }
std::shared_ptr<VideoBackend> Videos::backendShared() { return installed(); }

void Videos::setBackend(std::shared_ptr<VideoBackend> backend) {
  // Passing null puts the backend that plays nothing back in place.
  installed() = backend ? std::move(backend) : std::make_shared<NoVideoBackend>();
}

void Videos::connect(Slot ready) {
  // Posted rather than called, so `ready` does not run inside connect().
  MainQueue::instance().post([ready = std::move(ready)] { ready(); });
}

}  // namespace rt
