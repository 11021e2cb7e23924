/*
 * Works directly on the bytes of cairo image surfaces to blur, glow and recolour them. Blurring is
 * separable: repeated box passes run along rows and then columns, and both the blur filter and the
 * glow go through it. A glow takes its alpha plane from the content, blurs and colours that, then
 * lets cairo combine the result with the source. Direct writes sit between a flush, done when the
 * pixel view is made, and a mark-dirty call before cairo reads the surface again.
 */
#include "runtime/render/Filters.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/display/BitmapData.h"

namespace rt {

namespace {

constexpr int kBlurPasses = 3;

// Box radius of one pass so that kBlurPasses passes spread like one box of `blur` pixels.
int passRadius(double blur) {
  // Variances of successive boxes add up, so each pass takes the full width divided by the square
  // root of three. A blur of 10 gives a width of 5.77 and a radius of 2; below about 3.46 the
  // radius is 0 and that axis is skipped.
  double width = blur / std::sqrt(double(kBlurPasses));
  return std::max(0, int(std::lround((width - 1) / 2)));
}

// One box pass over `count` samples spaced `step` bytes apart, `channels` interleaved bytes each;
// samples beyond the ends count as zero.
void boxLine(uint8_t* p, int count, int step, int channels, int r, std::vector<uint32_t>& tmp) {
  int window = 2 * r + 1;
  tmp.assign(size_t(count) * channels, 0);
  for (int ch = 0; ch < channels; ++ch) {
    uint32_t sum = 0;
    // Primes the window with the first r samples; the loop below adds the sample entering at i + r
    // and drops the one leaving, so the cost doesn't grow with the radius.
    for (int i = 0; i < std::min(r, count); ++i) sum += p[i * step + ch];
    for (int i = 0; i < count; ++i) {
      if (i + r < count) sum += p[(i + r) * step + ch];
      if (i - r - 1 >= 0) sum -= p[(i - r - 1) * step + ch];
      tmp[size_t(i) * channels + ch] = sum;
    }
  }
  // Written back only after all sums are taken, since the sliding sum still needs the original
  // samples. Dividing by the full window fades the ends: with r = 1, samples 0, 255, 0 each become
  // (255 + 1) / 3 = 85.
  for (int i = 0; i < count; ++i)
    for (int ch = 0; ch < channels; ++ch)
      p[i * step + ch] = uint8_t((tmp[size_t(i) * channels + ch] + window / 2) / window);
}

void blurPlane(uint8_t* data, int w, int h, int stride, int channels, int rx, int ry) {
  std::vector<uint32_t> tmp;
  for (int pass = 0; pass < kBlurPasses; ++pass) {
    if (rx > 0)
      for (int y = 0; y < h; ++y) boxLine(data + size_t(y) * stride, w, channels, channels, rx, tmp);
    if (ry > 0)
      for (int x = 0; x < w; ++x) boxLine(data + size_t(x) * channels, h, stride, channels, ry, tmp);
  }
}

// The flush must come before the data pointer is fetched, so that pending cairo drawing is in the
// bytes. The pointer is null for a surface in an error state or already finished.
struct Pixels {
  uint8_t* data;
  int w, h, stride;
  explicit Pixels(cairo_surface_t* s)
      : data((cairo_surface_flush(s), cairo_image_surface_get_data(s))),
        w(cairo_image_surface_get_width(s)),
        h(cairo_image_surface_get_height(s)),
        stride(cairo_image_surface_get_stride(s)) {}
  uint32_t* row(int y) const { return reinterpret_cast<uint32_t*>(data + size_t(y) * stride); }
};

uint8_t clampByte(double v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); }

void paintOnto(cairo_surface_t* dst, cairo_surface_t* src, cairo_operator_t op) {
  cairo_t* cr = cairo_create(dst);
  cairo_set_operator(cr, op);
  cairo_set_source_surface(cr, src, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
}

void glow(cairo_surface_t* s, const Filter& f, double blurX, double blurY) {
  Pixels px(s);
  if (!px.data) return;
  // The coverage (or, for an inner glow, the uncovered area) as one alpha plane.
  cairo_surface_t* cover = cairo_image_surface_create(CAIRO_FORMAT_A8, px.w, px.h);
  Pixels cv(cover);
  for (int y = 0; y < px.h; ++y)
    for (int x = 0; x < px.w; ++x) {
      uint8_t a = px.row(y)[x] >> 24;
      cv.data[size_t(y) * cv.stride + x] = f.inner ? 255 - a : a;
    }
  blurPlane(cv.data, cv.w, cv.h, cv.stride, 1, passRadius(blurX), passRadius(blurY));
  cairo_surface_t* g = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, px.w, px.h);
  Pixels gp(g);
  double strength = std::max(0.0, f.strength), alpha = std::clamp(f.alpha, 0.0, 1.0);
  for (int y = 0; y < px.h; ++y)
    for (int x = 0; x < px.w; ++x) {
      // Strength is capped at full coverage before alpha scales it: coverage 100 with strength 4
      // and alpha 0.5 gives 255 * 0.5, rounded to 128.
      double a = std::min(255.0, cv.data[size_t(y) * cv.stride + x] * strength) * alpha;
      gp.row(y)[x] = premultiply((uint32_t(clampByte(a)) << 24) | (f.color & 0xffffff));
    }
  cairo_surface_mark_dirty(g);
  if (f.inner) paintOnto(g, s, CAIRO_OPERATOR_DEST_IN);  // only inside the content
  if (!f.inner && f.knockout) paintOnto(g, s, CAIRO_OPERATOR_DEST_OUT);
  if (!f.inner && !f.knockout) paintOnto(g, s, CAIRO_OPERATOR_OVER);  // content over its glow
  // A plain inner glow is laid over the untouched content. In the other cases g already holds the
  // finished picture, so it replaces s outright, transparent pixels included.
  if (f.inner && !f.knockout) {
    paintOnto(s, g, CAIRO_OPERATOR_OVER);
  } else {
    paintOnto(s, g, CAIRO_OPERATOR_SOURCE);
  }
  cairo_surface_destroy(g);
  cairo_surface_destroy(cover);
}

}  // namespace

// A pass carries content at most its radius outwards; the extra pixel per pass is margin. A blur
// of 10 gives 3 * (2 + 1) = 9.
double filterSpread(double blur) { return kBlurPasses * (passRadius(blur) + 1); }

void blurSurface(cairo_surface_t* s, double blurX, double blurY) {
  int rx = passRadius(blurX), ry = passRadius(blurY);
  if (rx == 0 && ry == 0) return;
  Pixels px(s);
  if (!px.data) return;
  int channels = cairo_image_surface_get_format(s) == CAIRO_FORMAT_A8 ? 1 : 4;
  blurPlane(px.data, px.w, px.h, px.stride, channels, rx, ry);
  cairo_surface_mark_dirty(s);
}

void applyColorTransform(cairo_surface_t* s, const ColorTransform& ct) {
  Pixels px(s);
  if (!px.data) return;
  for (int y = 0; y < px.h; ++y) {
    uint32_t* row = px.row(y);
    for (int x = 0; x < px.w; ++x) {
      // Offsets are added to straight colour, so the pixel is unpremultiplied first and
      // premultiplied again with its new alpha.
      uint32_t c = unpremultiply(row[x]);
      uint32_t a = clampByte((c >> 24) * ct.alphaMultiplier + ct.alphaOffset);
      uint32_t r = clampByte(((c >> 16) & 255) * ct.redMultiplier + ct.redOffset);
      uint32_t g = clampByte(((c >> 8) & 255) * ct.greenMultiplier + ct.greenOffset);
      uint32_t b = clampByte((c & 255) * ct.blueMultiplier + ct.blueOffset);
      row[x] = premultiply((a << 24) | (r << 16) | (g << 8) | b);
    }
  }
  cairo_surface_mark_dirty(s);
}

cairo_surface_t* tintedCopy(cairo_surface_t* s, double rm, double gm, double bm) {
  Pixels src(s);
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, src.w, src.h);
  Pixels dst(out);
  // The surface is returned even when there are no pixels to copy, so the caller has one to
  // destroy either way.
  if (!src.data || !dst.data) return out;
  // Premultiplied channels scale like unpremultiplied ones; a channel never exceeds its alpha.
  int rk = int(std::lround(std::max(0.0, rm) * 256)), gk = int(std::lround(std::max(0.0, gm) * 256)),
      bk = int(std::lround(std::max(0.0, bm) * 256));
  for (int y = 0; y < src.h; ++y) {
    const uint32_t* in = src.row(y);
    uint32_t* o = dst.row(y);
    for (int x = 0; x < src.w; ++x) {
      uint32_t p = in[x], a = p >> 24;
      // Multipliers are 8-bit fixed point, 256 meaning unchanged. The cap at alpha keeps the pixel
      // valid as premultiplied: red 80 at alpha 100 times 1.5 would be 120 and is held at 100.
      uint32_t r = std::min<uint32_t>(a, (((p >> 16) & 255) * rk) >> 8);
      uint32_t g = std::min<uint32_t>(a, (((p >> 8) & 255) * gk) >> 8);
      uint32_t b = std::min<uint32_t>(a, ((p & 255) * bk) >> 8);
      o[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  cairo_surface_mark_dirty(out);
  return out;
}

void applyFilter(cairo_surface_t* s, const Filter& f, double blurX, double blurY) {
  if (f.kind == Filter::Kind::Blur) blurSurface(s, blurX, blurY);
  else glow(s, f, blurX, blurY);
}

}  // namespace rt
