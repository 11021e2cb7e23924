#include "runtime/render/AffineBlit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rt {

namespace {

constexpr int kFractionBits = 16;
constexpr double kOne = 1 << kFractionBits;
constexpr uint32_t kLowLanes = 0x00ff00ff;
constexpr uint32_t kHighLanes = 0xff00ff00;
// A turned walk reads the source along slanted lines, in an order the hardware cannot predict, so each of
// its cache lines would come from memory one at a time. A source up to kPrefetchWholeBytes is fetched whole
// before the walk (streamed, it fits in the core's cache); a larger one a few target rows ahead of the walk.
constexpr size_t kPrefetchWholeBytes = size_t(256) << 10;
constexpr int kPrefetchRowsAhead = 2;
constexpr size_t kCacheLine = 64;

bool isArgbImage(cairo_surface_t* s) {
  return s && cairo_surface_status(s) == CAIRO_STATUS_SUCCESS && cairo_surface_get_type(s) == CAIRO_SURFACE_TYPE_IMAGE &&
         cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
}

// a + (b - a) * w / 256 on all four channels at once, two per 32-bit lane pair (w from 0 to 256).
inline uint32_t lerp(uint32_t a, uint32_t b, uint32_t w) {
  uint32_t rb = ((((a & kLowLanes) * (256 - w)) + ((b & kLowLanes) * w)) >> 8) & kLowLanes;
  uint32_t ag = ((((a >> 8) & kLowLanes) * (256 - w)) + (((b >> 8) & kLowLanes) * w)) & kHighLanes;
  return rb | ag;
}

// p * f / 255 on every channel, rounded (f from 0 to 255).
inline uint32_t scale255(uint32_t p, uint32_t f) {
  uint32_t rb = (p & kLowLanes) * f + 0x00800080;
  rb = ((rb + ((rb >> 8) & kLowLanes)) >> 8) & kLowLanes;
  uint32_t ag = ((p >> 8) & kLowLanes) * f + 0x00800080;
  ag = (ag + ((ag >> 8) & kLowLanes)) & kHighLanes;
  return rb | ag;
}

inline uint32_t weight(int64_t fixed) { return static_cast<uint32_t>((fixed >> (kFractionBits - 8)) & 0xff); }

// The bilinear sample of four pixels (p00 p10 above p01 p11) at fractions wx, wy (0..255) of the way.
inline uint32_t bilinear(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, uint32_t wx, uint32_t wy) {
  return lerp(lerp(p00, p10, wx), lerp(p01, p11, wx), wy);
}

#if defined(__SSE2__)
// The same from two rows of two adjacent pixels each (low word first), four channels at a time.
inline uint32_t bilinear(uint64_t top, uint64_t bottom, uint32_t wx, uint32_t wy) {
  const __m128i zero = _mm_setzero_si128();
  __m128i t = _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<long long>(top)), zero);
  __m128i b = _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<long long>(bottom)), zero);
  __m128i vert = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(t, _mm_set1_epi16(static_cast<short>(256 - wy))),
                                              _mm_mullo_epi16(b, _mm_set1_epi16(static_cast<short>(wy)))),
                                8);
  __m128i w = _mm_set_epi16(short(wx), short(wx), short(wx), short(wx), short(256 - wx), short(256 - wx),
                            short(256 - wx), short(256 - wx));
  __m128i h = _mm_mullo_epi16(vert, w);
  h = _mm_srli_epi16(_mm_add_epi16(h, _mm_srli_si128(h, 8)), 8);
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(h, zero)));
}
#else
inline uint32_t bilinear(uint64_t top, uint64_t bottom, uint32_t wx, uint32_t wy) {
  return bilinear(uint32_t(top), uint32_t(top >> 32), uint32_t(bottom), uint32_t(bottom >> 32), wx, wy);
}
#endif

// dst = s (times alpha256 / 256) over dst, premultiplied.
inline void over(uint32_t& dst, uint32_t s, uint32_t alpha256) {
  if (alpha256 < 256) s = lerp(0, s, alpha256);
  uint32_t sa = s >> 24;
  if (sa == 255) dst = s;
  else if (s) dst = s + scale255(dst, 255 - sa);
}

struct Source {
  const uint8_t* data;
  int stride, width, height;
  uint32_t at(int x, int y) const {
    if (static_cast<unsigned>(x) >= static_cast<unsigned>(width) ||
        static_cast<unsigned>(y) >= static_cast<unsigned>(height))
      return 0;
    return reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride)[x];
  }
};

// The x range [lo, hi) where  start + x * step  lies in [min, max), within [lo, hi) as given.
void narrow(double start, double step, double min, double max, double& lo, double& hi) {
  if (std::abs(step) < 1e-12) {
    if (start < min || start >= max) hi = lo;
    return;
  }
  double x1 = (min - start) / step, x2 = (max - start) / step;
  if (x1 > x2) std::swap(x1, x2);
  lo = std::max(lo, x1);
  hi = std::min(hi, x2);
}

}  // namespace

bool composeAffine(cairo_surface_t* target, cairo_surface_t* source, const Matrix& m, double alpha,
                   const Rect& clip) {
  if (isArgbImage(source)) cairo_surface_flush(source);
  return composeFlushedAffine(target, source, m, alpha, clip);
}

bool composeFlushedAffine(cairo_surface_t* target, cairo_surface_t* source, const Matrix& m, double alpha,
                          const Rect& clip) {
  if (!isArgbImage(target) || !isArgbImage(source) || !m.invertible() || !std::isfinite(m.a + m.b + m.c + m.d + m.tx + m.ty))
    return false;
  if (!(alpha > 0)) return true;
  cairo_surface_flush(target);
  Source src{cairo_image_surface_get_data(source), cairo_image_surface_get_stride(source),
             cairo_image_surface_get_width(source), cairo_image_surface_get_height(source)};
  int tw = cairo_image_surface_get_width(target), th = cairo_image_surface_get_height(target);
  uint8_t* dst = cairo_image_surface_get_data(target);
  int dstStride = cairo_image_surface_get_stride(target);
  if (!src.data || !dst) return false;

  // Target pixels the source can reach: its rectangle grown by the one pixel bilinear filtering spreads.
  Rect reach = m.apply(Rect{-1, -1, src.width + 2.0, src.height + 2.0});
  double left = std::max({0.0, std::round(clip.x), std::floor(reach.x)});
  double top = std::max({0.0, std::round(clip.y), std::floor(reach.y)});
  double right = std::min({double(tw), std::round(clip.right()), std::ceil(reach.right())});
  double bottom = std::min({double(th), std::round(clip.bottom()), std::ceil(reach.bottom())});
  if (!(right > left && bottom > top)) return true;

  Matrix inv = m.inverted();
  const size_t sourceBytes = static_cast<size_t>(src.stride) * static_cast<size_t>(src.height);
  const bool wholeFetched = sourceBytes <= kPrefetchWholeBytes;
  if (wholeFetched)
    for (size_t at = 0; at < sourceBytes; at += kCacheLine) __builtin_prefetch(src.data + at, 0, 3);
  const int64_t aheadU = std::llround(inv.c * kPrefetchRowsAhead * kOne),
                aheadV = std::llround(inv.d * kPrefetchRowsAhead * kOne);
  uint32_t alpha256 = static_cast<uint32_t>(std::lround(std::min(alpha, 1.0) * 256));
  for (int y = int(top); y < int(bottom); ++y) {
    // Sample position of pixel x's centre, in source pixel indices: u = u0 + x * inv.a, v = v0 + x * inv.b.
    double cy = y + 0.5;
    double u0 = inv.a * 0.5 + inv.c * cy + inv.tx - 0.5, v0 = inv.b * 0.5 + inv.d * cy + inv.ty - 0.5;
    double lo = left, hi = right;
    narrow(u0, inv.a, -1, src.width, lo, hi);
    narrow(v0, inv.b, -1, src.height, lo, hi);
    int x0 = std::max(int(left), int(std::floor(lo))), x1 = std::min(int(right), int(std::ceil(hi)));
    if (x1 <= x0) continue;
    // Where all four samples lie inside the source (one pixel narrower on each side, against rounding),
    // the samples are read two pixels at a time.
    double ilo = left, ihi = right;
    narrow(u0, inv.a, 0, src.width - 1, ilo, ihi);
    narrow(v0, inv.b, 0, src.height - 1, ilo, ihi);
    int i0 = std::clamp(int(std::ceil(ilo)) + 1, x0, x1), i1 = std::clamp(int(std::floor(ihi)) - 1, i0, x1);
    int64_t u = std::llround((u0 + x0 * inv.a) * kOne), v = std::llround((v0 + x0 * inv.b) * kOne);
    const int64_t du = std::llround(inv.a * kOne), dv = std::llround(inv.b * kOne);
    uint32_t* row = reinterpret_cast<uint32_t*>(dst + static_cast<ptrdiff_t>(y) * dstStride);
    auto edge = [&](int from, int to) {
      for (int x = from; x < to; ++x, u += du, v += dv) {
        int i = static_cast<int>(u >> kFractionBits), j = static_cast<int>(v >> kFractionBits);
        uint32_t p00 = src.at(i, j), p10 = src.at(i + 1, j), p01 = src.at(i, j + 1), p11 = src.at(i + 1, j + 1);
        if ((p00 | p10 | p01 | p11) == 0) continue;
        over(row[x], bilinear(p00, p10, p01, p11, weight(u), weight(v)), alpha256);
      }
    };
    edge(x0, i0);
    for (int x = i0; x < i1; ++x, u += du, v += dv) {
      int i = static_cast<int>(u >> kFractionBits), j = static_cast<int>(v >> kFractionBits);
      if (!wholeFetched) {
        // Where this pixel's sample lies a few target rows further down.
        auto pi = static_cast<unsigned>((u + aheadU) >> kFractionBits), pj = static_cast<unsigned>((v + aheadV) >> kFractionBits);
        if (pi < static_cast<unsigned>(src.width) && pj < static_cast<unsigned>(src.height))
          __builtin_prefetch(src.data + static_cast<ptrdiff_t>(pj) * src.stride + static_cast<ptrdiff_t>(pi) * 4, 0, 3);
      }
      if (static_cast<unsigned>(i) >= static_cast<unsigned>(src.width - 1) ||
          static_cast<unsigned>(j) >= static_cast<unsigned>(src.height - 1)) {
        // Rounding put a sample on the last column or row after all: the checked path takes it.
        uint32_t p00 = src.at(i, j), p10 = src.at(i + 1, j), p01 = src.at(i, j + 1), p11 = src.at(i + 1, j + 1);
        if (p00 | p10 | p01 | p11) over(row[x], bilinear(p00, p10, p01, p11, weight(u), weight(v)), alpha256);
        continue;
      }
      const uint8_t* top = src.data + static_cast<ptrdiff_t>(j) * src.stride + static_cast<ptrdiff_t>(i) * 4;
      uint64_t t, b;
      std::memcpy(&t, top, 8);
      std::memcpy(&b, top + src.stride, 8);
      if ((t | b) == 0) continue;
      // Flat art is mostly runs of one colour: four equal samples need no filtering.
      uint32_t flat = static_cast<uint32_t>(t);
      if (t == b && flat == static_cast<uint32_t>(t >> 32)) over(row[x], flat, alpha256);
      else over(row[x], bilinear(t, b, weight(u), weight(v)), alpha256);
    }
    edge(i1, x1);
  }
  cairo_surface_mark_dirty_rectangle(target, int(left), int(top), int(right - left), int(bottom - top));
  return true;
}

}  // namespace rt
