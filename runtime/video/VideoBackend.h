#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/events/Object.h"
#include "runtime/events/Slot.h"
#include "runtime/video/VideoStream.h"

namespace rt {

// Makes video streams and feeds their targets. tick() runs once per frame on the main thread (the frame
// loop calls it at step 1): backends render the frames that are ready into their streams' targets there.
class VideoBackend : public Object {
 public:
  virtual std::shared_ptr<VideoStream> createStream() = 0;
  virtual void tick() {}
  virtual const char* name() const = 0;
  // Re-applies every live stream's volume (after the master volume changed).
  void refreshVolumes();

 protected:
  // Streams made by the backend, so that a master volume change reaches them.
  void track(const std::shared_ptr<VideoStream>& stream);

 private:
  std::vector<std::weak_ptr<VideoStream>> tracked_;
};

// The backend of the run. Until one is installed, a backend answers whose every play ends in an Error.
class Videos {
 public:
  static VideoBackend& backend();
  static std::shared_ptr<VideoBackend> backendShared();
  static void setBackend(std::shared_ptr<VideoBackend> backend);
  // A local connection (no media server): `ready` runs at the next drain of the main queue, unless its
  // receiver is gone by then. The players open one before they make their stream.
  static void connect(Slot ready);
  // The volume every stream is heard at is its own times this (0..1); the shell sets 0 in the background.
  static void setMasterVolume(double volume);
  static double masterVolume();
};

}  // namespace rt
