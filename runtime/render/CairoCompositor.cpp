/*
 * Draws items over the target, or out of it when erasing, by one of three routes chosen in
 * composeImage: pixel blending through composeFlushedAffine, a cairo copy at whole pixels, or a
 * filtered cairo transform. Tinted images live in tinted_, which owns them: composeItem fills the
 * map as it goes, while composePrepared only looks up what prepare stored. endFrame advances the
 * frame count that ages them, so a caller that does not go through compose has to call it once a
 * frame.
 */
#include "runtime/render/CairoCompositor.h"

#include <cmath>

#include "runtime/render/AffineBlit.h"
#include "runtime/render/Filters.h"

namespace rt {

namespace {

constexpr double kTintSteps = 1024;       // multipliers closer than 1/1024 share one tinted copy
constexpr double kBoxFilterBelow = 0.5;   // scales below this use cairo's downscaling filter
constexpr double kPixelSnap = 1e-6;

bool hasTint(const DrawItem& it) { return it.redMul != 1 || it.greenMul != 1 || it.blueMul != 1; }

bool turned(const Matrix& m) { return std::abs(m.b) > kPixelSnap || std::abs(m.c) > kPixelSnap; }

// Square root of the area factor, so uneven scales average out: 0.2 by 2 gives about 0.63 and does
// not count as shrunk below half.
double scaleOf(const Matrix& m) { return std::sqrt(std::abs(m.a * m.d - m.b * m.c)); }

// Composes a turned item with composeAffine where cr draws in its target's pixels through at most one
// clip rectangle; false where cairo has to (another transform, a clip of another shape). The item's
// surface (img) must have been flushed.
bool composeTurned(const DrawItem& item, cairo_surface_t* img, cairo_t* cr) {
  cairo_matrix_t cm;
  cairo_get_matrix(cr, &cm);
  // composeFlushedAffine writes straight into the target's pixels and sees neither cr's matrix nor
  // the device offset, so both must be neutral here.
  if (cm.xx != 1 || cm.yx != 0 || cm.xy != 0 || cm.yy != 1 || cm.x0 != 0 || cm.y0 != 0) return false;
  cairo_surface_t* target = cairo_get_target(cr);
  double ox = 0, oy = 0;
  cairo_surface_get_device_offset(target, &ox, &oy);
  if (ox != 0 || oy != 0) return false;
  cairo_rectangle_list_t* clips = cairo_copy_clip_rectangle_list(cr);
  bool plain = clips->status == CAIRO_STATUS_SUCCESS && clips->num_rectangles <= 1;
  Rect clip;  // nothing visible when there is no clip rectangle at all
  if (plain && clips->num_rectangles == 1) {
    const cairo_rectangle_t& r = clips->rectangles[0];
    clip = {r.x, r.y, r.width, r.height};
  }
  cairo_rectangle_list_destroy(clips);
  if (!plain) return false;
  if (item.clip) clip = clip.intersect(*item.clip);
  // Fully clipped away counts as done; false would send the item through cairo for nothing.
  if (clip.empty()) return true;
  return composeFlushedAffine(target, img, item.matrix, item.alpha, clip);
}

// Draws item, showing img (its surface or a tinted copy, flushed), over or (erase) out of cr's target.
void composeImage(const DrawItem& item, cairo_surface_t* img, cairo_t* cr, bool erase) {
  const Matrix& m = item.matrix;
  // Erasing needs cairo's operator, as the direct path only blends over. An unturned scale of 0.8
  // tries the direct path, one of 0.4 goes to cairo's downscaling filter, and a turned item tries
  // the direct path at any scale.
  if (!erase && (turned(m) || (!composedOnWholePixels(m) && scaleOf(m) >= kBoxFilterBelow)) && composeTurned(item, img, cr)) return;
  cairo_save(cr);
  if (erase) cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  if (item.clip) {
    const Rect& c = *item.clip;
    // Edges are rounded, not the width, so clips sharing an edge meet without a gap: x 10.4 and
    // width 5.3 give 10 to 16.
    double x1 = std::round(c.x), y1 = std::round(c.y);
    cairo_rectangle(cr, x1, y1, std::round(c.right()) - x1, std::round(c.bottom()) - y1);
    cairo_clip(cr);
  }
  if (composedOnWholePixels(m)) {
    double x = std::round(m.tx), y = std::round(m.ty);
    cairo_set_source_surface(cr, img, x, y);
    cairo_rectangle(cr, x, y, item.surface->width, item.surface->height);
    if (item.alpha >= 1) {
      cairo_fill(cr);
    } else {
      // The rectangle becomes a clip because painting with alpha has no fill form; cairo_restore
      // undoes it.
      cairo_clip(cr);
      cairo_paint_with_alpha(cr, item.alpha);
    }
  } else {
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_transform(cr, &cm);
    cairo_set_source_surface(cr, img, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), scaleOf(m) < kBoxFilterBelow ? CAIRO_FILTER_GOOD : CAIRO_FILTER_BILINEAR);
    if (item.alpha >= 1) cairo_paint(cr);
    else cairo_paint_with_alpha(cr, item.alpha);
  }
  cairo_restore(cr);
}

bool drawsAnything(const DrawItem& item) { return item.surface && item.surface->image && item.alpha > 0; }

}  // namespace

CairoCompositor::~CairoCompositor() {
  for (auto& [k, t] : tinted_) cairo_surface_destroy(t.image);
}

// Multipliers are rounded to steps, so 0.5 and 0.5004 both give 512 and share a copy. A changed
// version gives a new key, and the old copy stays until endFrame drops it.
CairoCompositor::TintKey CairoCompositor::tintKey(const DrawItem& item) {
  const Surface* s = item.surface.get();
  return {s, s->version, std::lround(item.redMul * kTintSteps), std::lround(item.greenMul * kTintSteps),
          std::lround(item.blueMul * kTintSteps)};
}

void CairoCompositor::keepTinted(const DrawList& list) {
  if (tinted_.empty()) return;
  for (auto& item : list) {
    if (!item.surface || !hasTint(item)) continue;
    auto it = tinted_.find(tintKey(item));
    if (it != tinted_.end()) it->second.lastUsed = frame_;
  }
}

cairo_surface_t* CairoCompositor::tinted(const DrawItem& item) {
  const Surface* s = item.surface.get();
  TintKey key = tintKey(item);
  auto it = tinted_.find(key);
  // The key holds a bare address, which a new surface may reuse after the old one is freed; the
  // expired weak pointer exposes such a stale entry.
  if (it != tinted_.end() && !it->second.source.expired()) {
    it->second.lastUsed = frame_;
    return it->second.image;
  }
  if (it != tinted_.end()) {
    cairo_surface_destroy(it->second.image);
    tinted_.erase(it);
  }
  cairo_surface_t* copy = tintedCopy(s->image, item.redMul, item.greenMul, item.blueMul);
  tinted_[key] = {item.surface, copy, frame_};
  return copy;
}

cairo_surface_t* CairoCompositor::findTinted(const DrawItem& item) const {
  auto it = tinted_.find(tintKey(item));
  return it != tinted_.end() && !it->second.source.expired() ? it->second.image : nullptr;
}

void CairoCompositor::composeItem(const DrawItem& item, cairo_t* cr, bool erase) {
  if (!drawsAnything(item)) return;
  // Erasing uses only the image's alpha, so no tinted copy is made for it.
  cairo_surface_t* img = hasTint(item) && !erase ? tinted(item) : item.surface->image;
  cairo_surface_flush(img);
  composeImage(item, img, cr, erase);
}

void CairoCompositor::prepare(const DrawItem& item) {
  if (!drawsAnything(item)) return;
  cairo_surface_flush(hasTint(item) ? tinted(item) : item.surface->image);
}

void CairoCompositor::composePrepared(const DrawItem& item, cairo_t* cr) const {
  if (!drawsAnything(item)) return;
  cairo_surface_t* img = hasTint(item) ? findTinted(item) : item.surface->image;
  if (img) composeImage(item, img, cr, false);
}

void CairoCompositor::compose(const DrawList& list, cairo_t* target) {
  for (auto& item : list) composeItem(item, target);
  endFrame();
}

void CairoCompositor::endFrame() {
  ++frame_;
  for (auto it = tinted_.begin(); it != tinted_.end();) {
    // A copy last used in frame 10 survives until the count reaches 71, where the difference of 61
    // first exceeds 60.
    if (it->second.source.expired() || frame_ - it->second.lastUsed > kKeepTintedFrames) {
      cairo_surface_destroy(it->second.image);
      it = tinted_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace rt
