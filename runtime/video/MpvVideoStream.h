#pragma once
#include <atomic>
#include <deque>
#include <memory>
#include <string>

#include "runtime/video/VideoStream.h"

struct mpv_handle;
struct mpv_render_context;
struct mpv_event;

namespace rt {

// A stream on its own libmpv player: `vo=libmpv` with the software render API, `ytdl=no`,
// `load-scripts=no`, `config=no`, `keep-open=yes` (at the end mpv pauses on the last frame instead of
// ending the file, so the End notice comes from `eof-reached`), commands as argument arrays. mpv's wakeups
// only post a drain to the main queue; its events are read and mapped there. Frames are rendered on the
// main thread by pump(), called by the backend's tick.
class MpvVideoStream : public VideoStream {
 public:
  struct Options {
    std::string audioOutput;  // mpv's `ao`; empty for mpv's own choice
    double networkTimeoutS = 10;
  };

  // Null (with the reason in `error`) when mpv cannot start.
  static std::shared_ptr<MpvVideoStream> create(const Options& options, std::string& error);
  ~MpvVideoStream() override;

  double time() const override;
  // Reads mpv's pending events (as notices), then renders the newest frame into the attached target when
  // mpv has one; true when it rendered.
  bool pump();

 protected:
  void startPlay(const std::string& address) override;
  void setPausedState(bool paused) override;
  void startSeek(double seconds) override;
  void stopPlay() override;
  void applyVolume(double volume) override;

 private:
  MpvVideoStream() = default;
  bool start(const Options& options, std::string& error);
  void drainEvents();
  void onEvent(const mpv_event& event);
  void command(std::initializer_list<const char*> args);

  mpv_handle* mpv_ = nullptr;
  mpv_render_context* render_ = nullptr;
  std::shared_ptr<std::weak_ptr<Object>> wakeTarget_;  // what mpv's wakeup callback posts to
  std::atomic<bool> frameReady_{false};
  std::deque<uint64_t> loads_;  // serials of loadfile commands whose file has not started yet
  uint64_t fileSerial_ = 0;     // serial of the file mpv is on
  bool seeking_ = false;
  bool atEnd_ = false;
};

}  // namespace rt
