#pragma once
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Geometry.h"
#include "runtime/events/Slot.h"

namespace rt {

// A pixel buffer of width x height ARGB pixels. The API speaks unpremultiplied 0xAARRGGBB; the pixels are
// held premultiplied in a cairo ARGB32 image surface, so values with a partial alpha come back rounded.
// An opaque buffer (transparent = false) keeps every pixel's alpha at 0xff whatever is written.
// Every change bumps version() and tells the viewers (the Bitmaps showing it). A size that is not positive
// or too large is reported and gives a disposed buffer. After dispose() every operation is a no-op and every
// query returns 0 (width, height, pixels). Coordinates outside the buffer are ignored (reads give 0).
class BitmapData {
 public:
  static constexpr int kMaxSide = 8191;

  BitmapData(int width, int height, bool transparent = true, uint32_t fill = 0);
  ~BitmapData();
  BitmapData(const BitmapData&) = delete;
  BitmapData& operator=(const BitmapData&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  bool transparent() const { return transparent_; }
  bool disposed() const { return surface_ == nullptr; }

  uint32_t getPixel32(int x, int y) const;
  void setPixel32(int x, int y, uint32_t argb);
  // Replaces the pixels of the rectangle (rounded to whole pixels, clipped to the buffer) with argb.
  void fillRect(const Rect& rect, uint32_t argb);
  // Replaces the pixels at destPoint with src's pixels of srcRect (clipped to both buffers); src may be this.
  void copyPixels(const BitmapData& src, const Rect& srcRect, Point destPoint);
  // A new buffer with the same size, transparency and pixels (a disposed buffer clones to a disposed one).
  std::shared_ptr<BitmapData> clone() const;
  void dispose();
  // Renders source's subtree over the pixels, mapped by m. The source's own transform, colour, blend
  // and visibility are ignored (a hidden source is still drawn); its children's are honoured. With
  // BlendMode::Erase the drawing removes instead: each pixel loses as much of its alpha as the drawing
  // covers it (fully covered pixels become transparent); the other modes draw over.
  void draw(const DisplayObject& source, const Matrix& m = {}, BlendMode blend = BlendMode::Normal);

  // Comparison of threshold().
  enum class Compare { Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual };
  // For each pixel of src's srcRect (rounded to whole pixels, clipped to src and, placed at destPoint, to
  // this buffer): when (src pixel & mask) op (value & mask) holds, the pixel of this buffer under it
  // becomes `color`. Pixels are compared unpremultiplied (0xAARRGGBB). Returns how many pixels were set;
  // src may be this.
  int threshold(const BitmapData& src, const Rect& srcRect, Point destPoint, Compare op, uint32_t value,
                uint32_t color, uint32_t mask = 0xffffffffu);
  // How many pixels of the buffer satisfy (pixel & mask) op (value & mask), unpremultiplied.
  int countPixels(Compare op, uint32_t value, uint32_t mask = 0xffffffffu) const;

  uint64_t version() const { return version_; }
  // The premultiplied pixels (null once disposed), for the renderer and for writers that fill the buffer
  // directly (a video frame); such a writer calls pixelsWritten() afterwards.
  cairo_surface_t* surface() const { return surface_; }
  // After a direct write into surface(): marks the pixels dirty for cairo, bumps version() and tells the viewers.
  void pixelsWritten();

  // Calls `viewer` after each change while its receiver lives; the same slot twice is kept once.
  void addViewer(Slot viewer);
  void removeViewer(const Slot& viewer);

 private:
  void changed();
  uint32_t* row(int y) const;
  int width_ = 0, height_ = 0;
  bool transparent_ = true;
  cairo_surface_t* surface_ = nullptr;
  uint64_t version_ = 1;
  std::vector<Slot> viewers_;
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

// Premultiplied <-> unpremultiplied 0xAARRGGBB.
uint32_t premultiply(uint32_t argb);
uint32_t unpremultiply(uint32_t premultiplied);

}  // namespace rt
