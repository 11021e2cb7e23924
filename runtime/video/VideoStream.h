#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/VideoTarget.h"
#include "runtime/events/Object.h"
#include "runtime/events/Slot.h"
#include "runtime/video/VideoNotice.h"

namespace rt {

// One video stream: plays one address at a time into the target it is attached to, and tells its
// listener (a Slot, payload VideoNotice, receiver held weakly) what happens, always on the main thread and
// never during the call that caused it.
//
// Promises, whatever the backend:
// - Each play() carries a serial number; a notice of an earlier play, or of a play that close() ended, is
//   dropped. close() therefore never produces an End, and neither does a new play().
// - An Error ends its play: no End follows it.
// - Only http:, https: and files inside the app's assets (see VideoAddress) are played; any other address
//   gives an Error notice.
// - seek() is ignored while the length is unknown (no MetaData with a length yet) and clamped to 0..length.
// - pause() and resume() give Paused and Unpaused when they change the state; both are ignored while
//   nothing plays.
class VideoStream : public Object {
 public:
  ~VideoStream() override;

  void setListener(Slot listener) { listener_ = std::move(listener); }
  void play(const std::string& address);
  void pause();
  void resume();
  void seek(double seconds);
  void close();
  // The play position in seconds; 0 when nothing plays.
  virtual double time() const = 0;
  // The length from the last MetaData; -1 while unknown.
  double duration() const { return duration_ > 0 ? duration_ : -1; }
  bool paused() const { return paused_; }
  bool active() const { return active_; }
  // 0..1 (clamped); heard at this times Videos::masterVolume().
  void setVolume(double volume);
  double volume() const { return volume_; }

  // The frames go to the target from the next one on; a stream feeds one target at a time.
  void attach(std::shared_ptr<VideoTarget> target);
  void detach();
  std::shared_ptr<VideoTarget> target() const { return target_.lock(); }

 protected:
  VideoStream() = default;
  virtual void startPlay(const std::string& resolvedAddress) = 0;
  virtual void setPausedState(bool paused) = 0;
  virtual void startSeek(double seconds) = 0;
  virtual void stopPlay() = 0;
  virtual void applyVolume(double volume) = 0;

  uint64_t serial() const { return serial_; }
  // Delivers a notice of play `serial` now (main thread), after the serial and error rules.
  void deliver(uint64_t serial, VideoNotice notice);
  // Delivers it at the next drain of the main queue; dropped when the stream is gone by then.
  void post(uint64_t serial, VideoNotice notice);

 private:
  Slot listener_;
  std::weak_ptr<VideoTarget> target_;
  uint64_t serial_ = 0;
  uint64_t failedSerial_ = 0;
  double duration_ = 0;
  double volume_ = 1;
  bool paused_ = false;
  bool active_ = false;
};

}  // namespace rt
