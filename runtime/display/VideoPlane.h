#pragma once
#include <memory>

#include "runtime/display/Geometry.h"
#include "runtime/display/VideoTarget.h"

namespace rt {

// The stage's video plane: a rectangle beneath the whole display tree where a stream's frames show
// (players take it where a device would offer a hardware video plane). Its viewport is in stage pixels;
// frames are rendered at the viewport's size, so composing them is a plain copy. The renderer draws the
// plane only while a stream is attached and the viewport is not empty; display objects above it cover it.
class VideoPlane : public VideoTarget {
 public:
  static constexpr int kMaxSide = 4096;

  const Rect& viewport() const { return viewport_; }
  void setViewport(const Rect& viewport) { viewport_ = viewport; }
  // A buffer of the viewport's size in whole pixels (at most kMaxSide a side), made anew when that changes.
  std::shared_ptr<BitmapData> frameBuffer() override;
  // The last frame, when the plane is to be drawn; else null.
  std::shared_ptr<BitmapData> shownFrame() const;
  // A plane let go shows nothing until the next stream's first frame.
  void setAttached(bool attached) override;

 private:
  Rect viewport_;
  std::shared_ptr<BitmapData> frame_;
  bool written_ = false;
};

}  // namespace rt
