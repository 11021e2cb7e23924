#include "runtime/render/Occlusion.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

constexpr size_t kMostCovers = 8;      // the largest opaque rectangles seen so far are kept
constexpr double kEdgePixels = 1;
constexpr double kAxisEpsilon = 1e-9;

// Device pixels a rectangle of surface pixels covers as the CPU compositor draws it: translations on whole
// pixels, other transforms filtered, spreading up to a pixel beyond.
Rect drawn(const Matrix& m, const Rect& r) {
  if (composedOnWholePixels(m)) return {r.x + std::round(m.tx), r.y + std::round(m.ty), r.width, r.height};
  Rect b = m.apply(r);
  return {b.x - 1, b.y - 1, b.width + 2, b.height + 2};
}

Rect shown(const DrawItem& item, const Rect& viewport) {
  Rect r = drawn(item.matrix, Rect{0, 0, double(item.surface->width), double(item.surface->height)});
  r = r.intersect(viewport);
  return item.clip ? r.intersect(*item.clip) : r;
}

}  // namespace

Rect opaqueCover(const DrawItem& item) {
  const Matrix& m = item.matrix;
  bool upright = std::abs(m.b) < kAxisEpsilon && std::abs(m.c) < kAxisEpsilon;
  if (!item.surface || item.surface->opaque.empty() || item.alpha < 1 || !upright) return {};
  // Scaled items blur their edges by about a source pixel: the cover keeps clear of that.
  Rect o;
  if (composedOnWholePixels(m)) {
    o = drawn(m, item.surface->opaque);
  } else {
    Rect b = m.apply(item.surface->opaque);
    double edge = kEdgePixels + std::max(std::abs(m.a), std::abs(m.d));
    o = {b.x + edge, b.y + edge, b.width - 2 * edge, b.height - 2 * edge};
  }
  if (item.clip) o = o.intersect(*item.clip);
  return o.empty() ? Rect{} : o;
}

void dropHidden(DrawList& list, const Rect& viewport) {
  std::vector<Rect> covers;
  std::vector<bool> hidden(list.size(), false);
  for (size_t i = list.size(); i-- > 0;) {
    const DrawItem& item = list[i];
    if (!item.surface) continue;
    Rect r = shown(item, viewport);
    if (r.empty()) continue;
    if (std::any_of(covers.begin(), covers.end(), [&](const Rect& c) { return c.contains(r); })) {
      hidden[i] = true;
      continue;
    }
    Rect o = opaqueCover(item);
    if (o.empty()) continue;
    covers.push_back(o);
    std::sort(covers.begin(), covers.end(),
              [](const Rect& a, const Rect& b) { return a.width * a.height > b.width * b.height; });
    if (covers.size() > kMostCovers) covers.pop_back();
  }
  size_t kept = 0;
  for (size_t i = 0; i < list.size(); ++i)
    if (!hidden[i]) list[kept++] = std::move(list[i]);
  list.resize(kept);
}

}  // namespace rt
