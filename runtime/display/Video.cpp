/*
 * Hands Bitmap an opaque black buffer of the requested size to start from.
 */
#include "runtime/display/Video.h"

namespace rt {

namespace {
constexpr uint32_t kBlack = 0xff000000;
}

Video::Video(int width, int height) : Bitmap(std::make_shared<BitmapData>(width, height, false, kBlack), true) {}

}  // namespace rt
