#include "runtime/video/MpvVideoBackend.h"
#include "runtime/log/Log.h"

#include <cstdlib>
#include <cstring>

namespace rt {

namespace {

// Stands in for a stream whose mpv could not start: every play reports why.
class FailedStream : public VideoStream {
 public:
  explicit FailedStream(std::string why) : why_(std::move(why)) {}
  double time() const override { return 0; }

 protected:
  void startPlay(const std::string&) override { post(serial(), {VideoNotice::Kind::Error, {}, why_}); }
  void setPausedState(bool) override {}
  void startSeek(double) override {}
  void stopPlay() override {}
  void applyVolume(double) override {}

 private:
  std::string why_;
};

}  // namespace

MpvVideoBackend::MpvVideoBackend(MpvVideoStream::Options options) : options_(std::move(options)) {}

MpvVideoStream::Options MpvVideoBackend::defaultOptions() {
  MpvVideoStream::Options o;
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (driver && std::strcmp(driver, "dummy") == 0) o.audioOutput = "null";
  return o;
}

std::shared_ptr<VideoStream> MpvVideoBackend::createStream() {
  std::string error;
  auto stream = MpvVideoStream::create(options_, error);
  if (!stream) {
    logError("Video", error);
    return std::make_shared<FailedStream>(error);
  }
  // Expired entries are dropped here alone; tick() merely skips them.
  std::erase_if(streams_, [](const auto& s) { return s.expired(); });
  streams_.push_back(stream);
  track(stream);
  return stream;
}

void MpvVideoBackend::tick() {
  // Iterates over a copy, so that a createStream() call made during a pump cannot invalidate the
  // loop.
  auto streams = streams_;
  for (auto& weak : streams)
    if (auto s = weak.lock()) s->pump();
}

}  // namespace rt
