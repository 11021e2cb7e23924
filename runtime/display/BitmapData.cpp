/*
 * Keeps pixels in a cairo image surface and edits them either through cairo drawing or directly in
 * memory. Direct access flushes the surface first and marks it dirty after writing, so cairo and
 * the raw memory agree. Rectangles are rounded and clipped before use, and colours are converted
 * between the caller's plain form and the stored premultiplied form. Edits end in changed(), which
 * raises the version and calls the viewers. A null surface means disposed, and the operations test
 * for it first.
 */
#include "runtime/display/BitmapData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/display/DisplayObject.h"
#include "runtime/log/Log.h"
#include "runtime/render/Renderer.h"

namespace rt {

namespace {

constexpr uint32_t kOpaque = 0xff000000u;

void setSourceArgb(cairo_t* cr, uint32_t argb) {
  cairo_set_source_rgba(cr, ((argb >> 16) & 255) / 255.0, ((argb >> 8) & 255) / 255.0, (argb & 255) / 255.0,
                        (argb >> 24) / 255.0);
}

// Whole-pixel rectangle of r inside a w x h buffer (may be empty).
Rect pixelRect(const Rect& r, int w, int h) {
  // The edges are rounded, not the width: x 0.4 with width 1.2 covers 0 to 2. A rectangle outside
  // the buffer gives a zero or negative size, so callers test empty() before touching pixels.
  double x1 = std::max(0.0, std::round(r.x)), y1 = std::max(0.0, std::round(r.y));
  double x2 = std::min<double>(w, std::round(r.x + r.width)), y2 = std::min<double>(h, std::round(r.y + r.height));
  return {x1, y1, x2 - x1, y2 - y1};
}

}  // namespace

uint32_t premultiply(uint32_t argb) {
  uint32_t a = argb >> 24;
  // Adding 127 rounds to the nearest value. At alpha 128, a channel of 101 is stored as 51 and
  // reads back as 102.
  auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (mul((argb >> 16) & 255) << 16) | (mul((argb >> 8) & 255) << 8) | mul(argb & 255);
}

uint32_t unpremultiply(uint32_t p) {
  uint32_t a = p >> 24;
  // With no alpha the colour is gone, and dividing by it would be undefined.
  if (a == 0) return 0;
  // The cap keeps a channel larger than its alpha from spilling into the neighbouring channel when
  // shifted.
  auto div = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
  return (a << 24) | (div((p >> 16) & 255) << 16) | (div((p >> 8) & 255) << 8) | div(p & 255);
}

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fill) : transparent_(transparent) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    logWarning("BitmapData", "size ", width, "x", height, " is out of range (1..", kMaxSide,
               "); the buffer is disposed");
    return;
  }
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // On failure cairo returns an error surface rather than null, so it is released and the pointer
  // cleared to give the disposed state.
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    logWarning("BitmapData", "cannot allocate ", width, "x", height, " pixels; the buffer is disposed");
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    return;
  }
  // The size must be set before fillRect, which clips to it.
  width_ = width;
  height_ = height;
  fillRect({0, 0, double(width), double(height)}, fill);
}

BitmapData::~BitmapData() {
  if (surface_) cairo_surface_destroy(surface_);
}

uint32_t* BitmapData::row(int y) const {
  // The stride is in bytes and may include padding, so it is added before the cast. The caller
  // ensures a live surface and a y in range.
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface_) +
                                     static_cast<size_t>(y) * cairo_image_surface_get_stride(surface_));
}

uint32_t BitmapData::getPixel32(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  cairo_surface_flush(surface_);
  return unpremultiply(row(y)[x]);
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Alpha is forced before premultiplying, so the colour is stored at full strength.
  if (!transparent_) argb |= kOpaque;
  cairo_surface_flush(surface_);
  row(y)[x] = premultiply(argb);
  cairo_surface_mark_dirty_rectangle(surface_, x, y, 1, 1);
  changed();
}

void BitmapData::fillRect(const Rect& rect, uint32_t argb) {
  if (!surface_) return;
  Rect r = pixelRect(rect, width_, height_);
  if (r.empty()) return;
  if (!transparent_) argb |= kOpaque;
  cairo_t* cr = cairo_create(surface_);
  // SOURCE replaces the pixels, alpha included; cairo's default OVER would blend a translucent
  // fill and ignore a fully transparent one.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  setSourceArgb(cr, argb);
  cairo_rectangle(cr, r.x, r.y, r.width, r.height);
  cairo_fill(cr);
  cairo_destroy(cr);
  changed();
}

void BitmapData::copyPixels(const BitmapData& src, const Rect& srcRect, Point destPoint) {
  if (!surface_ || !src.surface_) return;
  Rect from = pixelRect(srcRect, src.width_, src.height_);
  // Whatever clipping cuts off the source's left or top also shifts the destination. With
  // srcRect.x = -3 and destPoint.x = 10, from.x is 0 and dx becomes 13.
  double dx = std::round(destPoint.x) + (from.x - std::round(srcRect.x));
  double dy = std::round(destPoint.y) + (from.y - std::round(srcRect.y));
  Rect to = pixelRect({dx, dy, from.width, from.height}, width_, height_);
  if (from.empty() || to.empty()) return;
  // Copying within one buffer reads from a snapshot, so overlapping areas copy as if at once.
  cairo_surface_t* source = src.surface_;
  if (&src == this) {
    source = cairo_surface_create_similar_image(surface_, CAIRO_FORMAT_ARGB32, width_, height_);
    cairo_t* c = cairo_create(source);
    cairo_set_source_surface(c, surface_, 0, 0);
    cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
    cairo_paint(c);
    cairo_destroy(c);
  }
  cairo_t* cr = cairo_create(surface_);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  // Places the source so that its pixel from.x lands on dx; the rectangle below then limits the
  // copy to the destination's clipped area.
  cairo_set_source_surface(cr, source, dx - from.x, dy - from.y);
  cairo_rectangle(cr, to.x, to.y, to.width, to.height);
  cairo_fill(cr);
  cairo_destroy(cr);
  if (source != src.surface_) cairo_surface_destroy(source);
  if (!transparent_) {
    cairo_surface_flush(surface_);
    // Colours are unpremultiplied before alpha is raised, so half-transparent red 0x80800000
    // becomes full red 0xffff0000 instead of dark red.
    for (int y = int(to.y); y < int(to.bottom()); ++y)
      for (int x = int(to.x); x < int(to.right()); ++x) row(y)[x] = premultiply(unpremultiply(row(y)[x]) | kOpaque);
    cairo_surface_mark_dirty(surface_);
  }
  changed();
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
  // A size of zero makes the constructor produce a disposed buffer.
  if (!surface_) return std::make_shared<BitmapData>(0, 0, transparent_);
  auto copy = std::make_shared<BitmapData>(width_, height_, transparent_);
  copy->copyPixels(*this, {0, 0, double(width_), double(height_)}, {0, 0});
  return copy;
}

void BitmapData::dispose() {
  if (!surface_) return;
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
  // Zero sizes go with the null surface; viewers are then told, so they can drop the old picture.
  width_ = height_ = 0;
  changed();
}

void BitmapData::draw(const DisplayObject& source, const Matrix& m, BlendMode blend) {
  if (!surface_) return;
  Renderer renderer;
  // Only Erase is told apart here; the other modes take the same render call.
  if (blend == BlendMode::Erase) {
    renderer.erase(source, surface_, m);
  } else {
    renderer.render(source, surface_, m);
  }
  if (blend == BlendMode::Erase && !transparent_) {  // drawing over never lowers alpha; erasing does
    cairo_surface_flush(surface_);
    for (int y = 0; y < height_; ++y) {
      uint32_t* r = row(y);
      // The stored premultiplied colour is kept, so erased areas darken: 0x80808080 becomes
      // 0xff808080.
      for (int x = 0; x < width_; ++x) r[x] |= kOpaque;
    }
    cairo_surface_mark_dirty(surface_);
  }
  changed();
}

namespace {

// Compares whole masked values as unsigned numbers, so with a full mask alpha weighs most, then
// red, green and blue.
bool compare(BitmapData::Compare op, uint32_t a, uint32_t b) {
  switch (op) {
    case BitmapData::Compare::Less: return a < b;
    case BitmapData::Compare::LessEqual: return a <= b;
    case BitmapData::Compare::Greater: return a > b;
    case BitmapData::Compare::GreaterEqual: return a >= b;
    case BitmapData::Compare::Equal: return a == b;
    case BitmapData::Compare::NotEqual: return a != b;
  }
  return false;
}

}  // namespace

int BitmapData::threshold(const BitmapData& src, const Rect& srcRect, Point destPoint, Compare op, uint32_t value,
                          uint32_t color, uint32_t mask) {
  if (!surface_ || !src.surface_) return 0;
  Rect from = pixelRect(srcRect, src.width_, src.height_);
  double dx = std::round(destPoint.x) + (from.x - std::round(srcRect.x));
  double dy = std::round(destPoint.y) + (from.y - std::round(srcRect.y));
  Rect to = pixelRect({dx, dy, from.width, from.height}, width_, height_);
  if (from.empty() || to.empty()) return 0;
  // The source pixel under destination (x, y) is (x - shiftX, y - shiftY).
  int shiftX = int(dx - from.x), shiftY = int(dy - from.y);
  if (!transparent_) color |= kOpaque;
  uint32_t stored = premultiply(color);
  // The mask applies to both sides. With mask 0xff000000, value 0x80000000 and Less, pixels with
  // alpha below 0x80 match, whatever their colour.
  uint32_t wanted = value & mask;
  cairo_surface_flush(surface_);
  cairo_surface_flush(src.surface_);
  // Compare against a snapshot when reading and writing the same buffer.
  std::vector<uint32_t> snapshot;
  if (&src == this) {
    // The snapshot covers only the clipped area and is indexed from its own corner, already
    // shifted to line up with the destination.
    snapshot.resize(size_t(to.width) * size_t(to.height));
    for (int y = 0; y < int(to.height); ++y)
      for (int x = 0; x < int(to.width); ++x) snapshot[size_t(y) * size_t(to.width) + x] =
          src.row(int(to.y) + y - shiftY)[int(to.x) + x - shiftX];
  }
  int changedPixels = 0;
  for (int y = 0; y < int(to.height); ++y) {
    uint32_t* out = row(int(to.y) + y);
    // The area is not empty here, so an empty snapshot means the buffers differ and the source can
    // be read in place.
    const uint32_t* in = snapshot.empty() ? src.row(int(to.y) + y - shiftY) + (int(to.x) - shiftX)
                                          : snapshot.data() + size_t(y) * size_t(to.width);
    for (int x = 0; x < int(to.width); ++x) {
      if (!compare(op, unpremultiply(in[x]) & mask, wanted)) continue;
      out[int(to.x) + x] = stored;
      ++changedPixels;
    }
  }
  cairo_surface_mark_dirty(surface_);
  // Without a match the version stays the same and no viewer is called.
  if (changedPixels > 0) changed();
  return changedPixels;
}

int BitmapData::countPixels(Compare op, uint32_t value, uint32_t mask) const {
  if (!surface_) return 0;
  cairo_surface_flush(surface_);
  uint32_t wanted = value & mask;
  int count = 0;
  for (int y = 0; y < height_; ++y) {
    const uint32_t* r = row(y);
    // Each comparison adds 0 or 1. Fully transparent pixels compare as 0, since unpremultiply
    // drops their colour.
    for (int x = 0; x < width_; ++x) count += compare(op, unpremultiply(r[x]) & mask, wanted);
  }
  return count;
}

void BitmapData::addViewer(Slot viewer) {
  if (std::find(viewers_.begin(), viewers_.end(), viewer) == viewers_.end()) viewers_.push_back(std::move(viewer));
}

void BitmapData::removeViewer(const Slot& viewer) { std::erase(viewers_, viewer); }

// The writer must have stored premultiplied values, as nothing is converted here.
void BitmapData::pixelsWritten() {
  if (!surface_) return;
  cairo_surface_mark_dirty(surface_);
  changed();
}

void BitmapData::changed() {
  // The version rises before the calls, so a viewer reading it sees the new number. Slots whose
  // receiver is gone are dropped first.
  ++version_;
  std::erase_if(viewers_, [](const Slot& s) { return !s.alive(); });
  auto viewers = viewers_;  // a viewer may detach itself while told
  for (auto& v : viewers) v();
}

}  // namespace rt
