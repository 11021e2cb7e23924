/*
 * Allocates the plane's frame buffer on demand and decides whether it can be drawn. written_ links
 * the two: handing out a buffer sets it, and setAttached clears it.
 */
#include "runtime/display/VideoPlane.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {
constexpr uint32_t kBlack = 0xff000000;
}

std::shared_ptr<BitmapData> VideoPlane::frameBuffer() {
  int w = std::clamp(static_cast<int>(std::lround(viewport_.width)), 0, kMaxSide);
  int h = std::clamp(static_cast<int>(std::lround(viewport_.height)), 0, kMaxSide);
  if (w <= 0 || h <= 0) return nullptr;
  // A viewport of 640.4 by 360 rounds to 640 by 360, so an existing buffer of that size is reused.
  if (!frame_ || frame_->width() != w || frame_->height() != h) frame_ = std::make_shared<BitmapData>(w, h, false, kBlack);
  written_ = true;
  return frame_;
}

void VideoPlane::setAttached(bool attached) {
  VideoTarget::setAttached(attached);
  written_ = false;
}

std::shared_ptr<BitmapData> VideoPlane::shownFrame() const {
  if (!attached() || !written_ || viewport_.empty() || !frame_) return nullptr;
  return frame_;
}

}  // namespace rt
