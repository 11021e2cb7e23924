#pragma once
#include <cstdint>

#include "runtime/display/DisplayObject.h"

namespace rt {

// Accumulates a 64-bit hash of numbers (doubles by their bits).
class Hasher {
 public:
  Hasher& add(uint64_t v) {
    h_ ^= v + 0x9e3779b97f4a7c15ull + (h_ << 6) + (h_ >> 2);
    return *this;
  }
  Hasher& add(double v);
  Hasher& add(const Matrix& m) { return add(m.a).add(m.b).add(m.c).add(m.d).add(m.tx).add(m.ty); }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 1469598103934665603ull;
};

// A hash of everything that decides how o's subtree looks in o's own space: its content, effects, mask
// identity and children (their transforms, looks and visibility), but not o's own transform and alpha.
uint64_t subtreeSignature(const DisplayObject& o);

// Bounds, in the space m maps o's local space into, of what o's subtree draws (visible, non-mask
// descendants; filters widen them and scroll rectangles cut them). o's own visibility, filters and scroll
// rectangle are not applied (the caller decides about them).
Rect subtreeBounds(const DisplayObject& o, const Matrix& m);

// How far o's own filters spread beyond its content, in o's local units (x and y).
Point filterMargin(const DisplayObject& o);

// The scale factors of m along its two axes.
Point axisScales(const Matrix& m);

}  // namespace rt
