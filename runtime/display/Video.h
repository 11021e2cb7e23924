#pragma once
#include <memory>

#include "runtime/display/Bitmap.h"
#include "runtime/display/VideoTarget.h"

namespace rt {

// A display object showing the frames of a video stream, width x height units at its local origin (the
// frames are scaled to that size). It shows black until the first frame arrives; like a bitmap it is not
// an input target itself.
class Video : public Bitmap, public VideoTarget {
 public:
  Video(int width, int height);
  std::shared_ptr<BitmapData> frameBuffer() override { return bitmapData(); }
};

}  // namespace rt
