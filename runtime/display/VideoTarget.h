#pragma once
#include <memory>

#include "runtime/display/BitmapData.h"

namespace rt {

// Where a video stream puts its frames: a `Video` display object or the stage's video plane. The stream
// renders each new frame into frameBuffer() (opaque ARGB, the size the target wants to be drawn at) and
// then calls pixelsWritten() on it. attached() tells the target whether a stream is feeding it.
class VideoTarget {
 public:
  virtual ~VideoTarget() = default;
  // The buffer for the next frame; null while the target has no size.
  virtual std::shared_ptr<BitmapData> frameBuffer() = 0;
  virtual void setAttached(bool attached) { attached_ = attached; }
  bool attached() const { return attached_; }

 private:
  bool attached_ = false;
};

}  // namespace rt
