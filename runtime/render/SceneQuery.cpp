/*
 * Walks a display subtree to tell whether its look has changed, as a 64-bit hash, and what area it
 * draws, as a rectangle. Both walks recurse through containers. The hash leaves out the starting
 * object's own placement, while the bounds take it as a matrix and multiply each child's onto it
 * on the way down.
 */
#include "runtime/render/SceneQuery.h"

#include <bit>
#include <cmath>

#include "runtime/display/DisplayContainer.h"
#include "runtime/render/Filters.h"

namespace rt {

namespace {

void addLook(Hasher& h, const DisplayObject& o) {
  h.add(o.id()).add(o.contentVersion());
  const ColorTransform& ct = o.colorTransform();
  h.add(ct.redMultiplier).add(ct.greenMultiplier).add(ct.blueMultiplier).add(ct.alphaMultiplier);
  h.add(ct.redOffset).add(ct.greenOffset).add(ct.blueOffset).add(ct.alphaOffset);
  h.add(uint64_t(o.blendMode())).add(uint64_t(o.cacheAsBitmap()));
  for (const Filter& f : o.filters()) {
    h.add(uint64_t(f.kind)).add(f.blurX).add(f.blurY).add(uint64_t(f.color)).add(f.alpha).add(f.strength);
    h.add(uint64_t(f.inner) * 2 + uint64_t(f.knockout));
  }
  if (auto& sr = o.scrollRect()) h.add(sr->x).add(sr->y).add(sr->width).add(sr->height);
  // The mask's signature leaves out its own matrix, so that is added apart; otherwise moving the
  // mask would go unnoticed.
  if (auto& m = o.mask()) h.add(subtreeSignature(*m)).add(m->matrix());
}

void addSubtree(Hasher& h, const DisplayObject& o, bool own) {
  if (own) {
    h.add(uint64_t(o.visible()));
    // A hidden child adds only its flag and id, so changes inside it leave the signature as it
    // was.
    if (!o.visible()) return h.add(o.id()), void();
    h.add(o.matrix()).add(o.alpha());
  }
  addLook(h, o);
  if (auto c = dynamic_cast<const DisplayContainer*>(&o)) {
    // The count keeps nesting apart: A holding B feeds in other numbers than A followed by B.
    h.add(uint64_t(c->numChildren()));
    for (auto& k : c->children()) addSubtree(h, *k, true);
  }
}

}  // namespace

Hasher& Hasher::add(double v) { return add(std::bit_cast<uint64_t>(v)); }

uint64_t subtreeSignature(const DisplayObject& o) {
  Hasher h;
  addSubtree(h, o, false);
  return h.value();
}

Point axisScales(const Matrix& m) { return {std::hypot(m.a, m.b), std::hypot(m.c, m.d)}; }

Point filterMargin(const DisplayObject& o) {
  Point p;
  for (const Filter& f : o.filters()) {
    p.x += filterSpread(f.blurX);
    p.y += filterSpread(f.blurY);
  }
  return p;
}

Rect subtreeBounds(const DisplayObject& o, const Matrix& m) {
  Rect own = o.contentBounds();
  Rect out = own.empty() ? Rect{} : m.apply(own);
  auto c = dynamic_cast<const DisplayContainer*>(&o);
  if (!c) return out;
  for (auto& k : c->children()) {
    if (!k->visible() || k->isMask()) continue;
    Matrix km = m * k->matrix();
    Rect r = subtreeBounds(*k, km);
    if (r.empty()) continue;
    Point margin = filterMargin(*k);
    if (margin.x > 0 || margin.y > 0) {
      // Grow in the child's space so that a scaled child's blur grows with it.
      Point s = axisScales(km);
      // The larger scale serves both axes: margins of 4 under scales 2 and 3 add 12 on every side.
      double gx = margin.x * std::max(s.x, s.y), gy = margin.y * std::max(s.x, s.y);
      r = {r.x - gx, r.y - gy, r.width + 2 * gx, r.height + 2 * gy};
    }
    // Cut after growing, so that a blur does not reach past the scroll rectangle.
    if (auto& sr = k->scrollRect()) r = r.intersect(km.apply(*sr));
    out = out.unite(r);
  }
  return out;
}

}  // namespace rt
