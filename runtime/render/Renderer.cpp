#include "runtime/render/Renderer.h"

#include <cmath>

#include "runtime/log/Log.h"

#include "runtime/display/Stage.h"
#include "runtime/render/FramePool.h"
#include "runtime/render/Occlusion.h"
#include "runtime/render/RowBands.h"

namespace rt {

namespace {
constexpr double kUnboundedViewport = 4096;
const std::vector<uint64_t> kNothing;
constexpr uint64_t kPlaneKey = ~0ull;  // a surface key no display object has
// Bands handed out per thread: the pool gives the next band to the first thread free, so a band dearer
// than the others (one crossed by a turned card) does not leave the other threads waiting.
constexpr int kBandsPerThread = 2;
// What composing one pixel of an item costs, in copies of an opaque pixel (0.2 ns of flat art on one
// thread at 1920x1080; the app's art, counted this way, takes 0.4 to 0.6 ns a unit): clearing, an upright
// item at full alpha (copied where opaque, blended where not), an upright faded one (blended everywhere),
// a turned or scaled one (sampled bilinearly; 3 to 20 times a copy, more for detailed art read cold).
constexpr double kClearCost = 0.5, kUprightCost = 2, kFadedCost = 4, kResampledCost = 8;

// The stage's video plane, as the first item beneath the tree (nothing when it shows no frame).
std::optional<DrawItem> planeItem(const DisplayObject& root, const Matrix& rootToDevice) {
  auto stage = dynamic_cast<const Stage*>(&root);
  if (!stage) return std::nullopt;
  auto& plane = *stage->videoPlane();
  auto frame = plane.shownFrame();
  if (!frame || !frame->surface()) return std::nullopt;
  auto surface = std::make_shared<Surface>();
  surface->image = cairo_surface_reference(frame->surface());
  surface->key = kPlaneKey;
  surface->version = frame->version();
  surface->width = frame->width();
  surface->height = frame->height();
  const Rect& vp = plane.viewport();
  DrawItem item;
  item.surface = surface;
  item.matrix = rootToDevice * Matrix::translation(vp.x, vp.y) *
                Matrix::scaling(vp.width / frame->width(), vp.height / frame->height());
  return item;
}

// Does the item paint every pixel of r opaquely (so what lies beneath it there is hidden)?
bool paintsOpaque(const DrawItem& item, const Rect& r) {
  if (!item.surface || !item.surface->image || item.alpha < 1 || item.surface->opaque.empty()) return false;
  if (!composedOnWholePixels(item.matrix)) return false;
  const Rect& o = item.surface->opaque;
  Rect device{o.x + std::round(item.matrix.tx), o.y + std::round(item.matrix.ty), o.width, o.height};
  if (item.clip) {  // the compositor rounds the clip's edges; its whole pixels inside are certainly drawn
    const Rect& c = *item.clip;
    double x = std::ceil(c.x), y = std::ceil(c.y);
    device = device.intersect({x, y, std::floor(c.right()) - x, std::floor(c.bottom()) - y});
  }
  return device.contains(r);
}

// The index of the first item composed within r: the topmost that reaches r and hides what lies beneath it
// there (`clear` false), or 0 with `clear` true when none does (r is cleared first).
size_t firstComposed(const DrawList& list, const std::vector<Rect>& bounds, const Rect& r, bool& clear) {
  size_t first = list.size();
  while (first > 0 && !(!bounds[first - 1].intersect(r).empty() && paintsOpaque(list[first - 1], r))) --first;
  clear = first == 0;
  return clear ? 0 : first - 1;
}

// Makes ready, on the calling thread, every item composeWithin(r) will compose.
void prepareWithin(CairoCompositor& compositor, const DrawList& list, const std::vector<Rect>& bounds, const Rect& r) {
  bool clear = false;
  for (size_t i = firstComposed(list, bounds, r, clear); i < list.size(); ++i)
    if (!bounds[i].intersect(r).empty()) compositor.prepare(list[i]);
}

// Composes within r, clipped, the items that reach it, from the topmost that hides what lies beneath it
// in r, over r cleared first (`clearing`) or over what the target holds. Touches no pixel outside r,
// changes nothing but cr's target, and gives each pixel the same value whatever part of a prepared
// rectangle r is (each pixel is composed on its own).
void composeWithin(const CairoCompositor& compositor, const DrawList& list, const std::vector<Rect>& bounds,
                   const Rect& r, cairo_t* cr, bool clearing) {
  bool clear = false;
  size_t first = firstComposed(list, bounds, r, clear);
  cairo_save(cr);
  cairo_rectangle(cr, r.x, r.y, r.width, r.height);
  cairo_clip(cr);
  if (clear && clearing) {
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  }
  for (size_t i = first; i < list.size(); ++i)
    if (!bounds[i].intersect(r).empty()) compositor.composePrepared(list[i], cr);
  cairo_restore(cr);
}

double area(const Rect& r) { return r.empty() ? 0 : r.width * r.height; }

// About what composeWithin costs over the rectangles on one thread, in copies of an opaque pixel.
double composeCost(const DrawList& list, const std::vector<Rect>& bounds, const std::vector<Rect>& rects) {
  double cost = 0;
  for (const Rect& r : rects) {
    bool clear = false;
    size_t first = firstComposed(list, bounds, r, clear);
    if (clear) cost += kClearCost * area(r);
    for (size_t i = first; i < list.size(); ++i) {
      double covered = area(bounds[i].intersect(r));
      if (covered <= 0) continue;
      const DrawItem& item = list[i];
      double perPixel = !composedOnWholePixels(item.matrix) ? kResampledCost : item.alpha >= 1 ? kUprightCost : kFadedCost;
      cost += perPixel * covered;
    }
  }
  return cost;
}

// Composes the rectangles into target, sharing their rows out among the frame pool's threads (RowBands)
// where that pays (composing them costs at least minSharedWork); returns the number of bands. Each job
// draws through a cairo surface of its own over the target's pixels (cairo surfaces may not be drawn into
// from two threads), in the target's coordinates, clipped to its rows, so every pixel gets what one thread
// composing the whole rectangle gives it.
int composeRects(const CairoCompositor& compositor, const DrawList& list, const std::vector<Rect>& bounds,
                 const std::vector<Rect>& rects, cairo_surface_t* target, double minSharedWork, bool clearing) {
  FramePool& pool = FramePool::instance();
  std::vector<RowBand> bands;
  if (pool.threads() > 1 && composeCost(list, bounds, rects) >= minSharedWork)
    bands = RowBands::split(rects, pool.threads() * kBandsPerThread);
  if (bands.size() <= 1) {
    cairo_t* cr = cairo_create(target);
    for (const Rect& r : rects) composeWithin(compositor, list, bounds, r, cr, clearing);
    cairo_destroy(cr);
    return 1;
  }
  unsigned char* data = cairo_image_surface_get_data(target);
  cairo_format_t format = cairo_image_surface_get_format(target);
  int width = cairo_image_surface_get_width(target), height = cairo_image_surface_get_height(target),
      stride = cairo_image_surface_get_stride(target);
  pool.run(int(bands.size()), [&](int k) {
    cairo_surface_t* own = cairo_image_surface_create_for_data(data, format, width, height, stride);
    cairo_t* cr = cairo_create(own);
    Rect rows{0, double(bands[k].top), double(width), double(bands[k].bottom - bands[k].top)};
    for (const Rect& r : rects)
      if (Rect piece = r.intersect(rows); !piece.empty()) composeWithin(compositor, list, bounds, piece, cr, clearing);
    cairo_destroy(cr);
    cairo_surface_destroy(own);
  });
  return int(bands.size());
}

DrawList withPlane(const DisplayObject& root, const Matrix& rootToDevice, const Rect& viewport, DrawList list) {
  if (auto item = planeItem(root, rootToDevice)) list.insert(list.begin(), std::move(*item));
  dropHidden(list, viewport);
  return list;
}
}  // namespace

Renderer::Renderer(Options options) : builder_(cache_, compositor_, options) {}

DrawList Renderer::buildDrawList(const DisplayObject& root, const Matrix& rootToDevice, std::optional<Rect> viewport) {
  Rect vp = viewport.value_or(Rect{0, 0, kUnboundedViewport, kUnboundedViewport});
  uint64_t scene = DisplayObject::sceneVersion();
  reused_ = last_.root == &root && !last_.life.expired() && last_.matrix == rootToDevice && last_.viewport == vp &&
            last_.scene == scene && !builder_.settling() && !ahead_.waiting() &&
            !builder_.aheadLeft();
  if (reused_) return withPlane(root, rootToDevice, vp, last_.list);
  ahead_.beginFrame();
  DrawList list = builder_.build(root, rootToDevice, vp, &ahead_);
  rasterised_ = builder_.rasterised();
  if (!ahead_.confirm(list)) {
    // Something left out is on show after all (the cover moved): built again under this frame's covers as
    // far as they are known, so what they still hide (a page resting for want of room) stays left out,
    // and where even that leaves something out that shows, drawing everything.
    ahead_.endFrame(list);
    ahead_.beginFrame();
    list = builder_.build(root, rootToDevice, vp, &ahead_);
    rasterised_.insert(rasterised_.end(), builder_.rasterised().begin(), builder_.rasterised().end());
    if (!ahead_.confirm(list)) {
      ahead_.beginFrame();
      list = builder_.build(root, rootToDevice, vp);
      rasterised_.insert(rasterised_.end(), builder_.rasterised().begin(), builder_.rasterised().end());
    }
  }
  ahead_.endFrame(list);
  last_ = {&root, root.lifeToken(), rootToDevice, vp, scene, list};
  return withPlane(root, rootToDevice, vp, std::move(list));
}

void Renderer::render(const DisplayObject& root, cairo_surface_t* target, const Matrix& rootToDevice) {
  if (!target || cairo_surface_status(target) != CAIRO_STATUS_SUCCESS) return;
  Rect vp{0, 0, double(cairo_image_surface_get_width(target)), double(cairo_image_surface_get_height(target))};
  DrawList list = buildDrawList(root, rootToDevice, vp);
  double ox = 0, oy = 0;
  cairo_surface_get_device_offset(target, &ox, &oy);
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE || ox != 0 || oy != 0) {
    cairo_t* cr = cairo_create(target);
    compositor_.compose(list, cr);
    cairo_destroy(cr);
    cairo_surface_flush(target);
    bandsLastFrame_ = 1;
    return;
  }
  std::vector<Rect> bounds;
  bounds.reserve(list.size());
  for (const DrawItem& item : list) bounds.push_back(DamageTracker::itemBounds(item, vp));
  prepareWithin(compositor_, list, bounds, vp);
  cairo_surface_flush(target);
  bandsLastFrame_ = composeRects(compositor_, list, bounds, {vp}, target, minSharedWork_, false);
  compositor_.endFrame();
  cairo_surface_mark_dirty(target);
}

Damage Renderer::renderFrame(const DisplayObject& root, cairo_surface_t* target, const Matrix& rootToDevice,
                             bool targetKept) {
  if (!target || cairo_surface_status(target) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE)
    return {};
  Rect vp{0, 0, double(cairo_image_surface_get_width(target)), double(cairo_image_surface_get_height(target))};
  return composeFrame(buildDrawList(root, rootToDevice, vp), target, rootToDevice, targetKept);
}

Damage Renderer::composeFrame(const DrawList& list, cairo_surface_t* target, const Matrix& rootToDevice,
                              bool targetKept) {
  if (!target || cairo_surface_status(target) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE)
    return {};
  FrameTarget now{cairo_image_surface_get_data(target), cairo_image_surface_get_width(target),
                  cairo_image_surface_get_height(target), cairo_image_surface_get_stride(target), rootToDevice};
  bool kept = targetKept && now == frameTarget_;
  frameTarget_ = now;
  Rect vp{0, 0, double(now.width), double(now.height)};
  Damage damage = damage_.update(list, vp, kept);
  if (damage.none()) {
    compositor_.keepTinted(list);
    bandsLastFrame_ = 0;
    return damage;
  }
  cairo_surface_flush(target);
  std::vector<Rect> rects = damage.whole ? std::vector<Rect>{vp} : damage.rects;
  for (const Rect& r : rects) prepareWithin(compositor_, list, damage_.bounds(), r);
  bandsLastFrame_ = composeRects(compositor_, list, damage_.bounds(), rects, target, minSharedWork_, true);
  compositor_.keepTinted(list);  // items left standing on screen still use their tinted copies
  compositor_.endFrame();
  cairo_surface_mark_dirty(target);
  return damage;
}

void Renderer::erase(const DisplayObject& root, cairo_surface_t* target, const Matrix& rootToDevice) {
  if (!target || cairo_surface_status(target) != CAIRO_STATUS_SUCCESS) return;
  Rect vp{0, 0, double(cairo_image_surface_get_width(target)), double(cairo_image_surface_get_height(target))};
  DrawList list = buildDrawList(root, rootToDevice, vp);
  cairo_t* cr = cairo_create(target);
  for (auto& item : list) compositor_.composeItem(item, cr, true);
  compositor_.endFrame();
  cairo_destroy(cr);
  cairo_surface_flush(target);
}

const std::vector<uint64_t>& Renderer::rasterisedLastFrame() const { return reused_ ? kNothing : rasterised_; }

bool saveScreenshot(const DisplayObject& root, int width, int height, const std::string& pngPath,
                    uint32_t background) {
  if (width <= 0 || height <= 0) {
    logWarning("saveScreenshot", pngPath, ": size ", width, "x", height, " is not positive");
    return false;
  }
  cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(frame);
  cairo_set_source_rgb(cr, ((background >> 16) & 255) / 255.0, ((background >> 8) & 255) / 255.0,
                       (background & 255) / 255.0);
  cairo_paint(cr);
  cairo_destroy(cr);
  Renderer renderer;
  renderer.render(root, frame, {});
  cairo_status_t status = cairo_surface_write_to_png(frame, pngPath.c_str());
  cairo_surface_destroy(frame);
  if (status != CAIRO_STATUS_SUCCESS) {
    logError("saveScreenshot", "cannot write ", pngPath, ": ", cairo_status_to_string(status));
    return false;
  }
  return true;
}

}  // namespace rt
