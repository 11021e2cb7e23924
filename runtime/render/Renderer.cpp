#include "runtime/render/Renderer.h"

#include "runtime/log/Log.h"

#include "runtime/display/Stage.h"
#include "runtime/render/Occlusion.h"

namespace rt {

namespace {
constexpr double kUnboundedViewport = 4096;
const std::vector<uint64_t> kNothing;
constexpr uint64_t kPlaneKey = ~0ull;  // a surface key no display object has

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
            last_.scene == scene && !builder_.settling() && !ahead_.waiting();
  if (reused_) return withPlane(root, rootToDevice, vp, last_.list);
  ahead_.beginFrame();
  DrawList list = builder_.build(root, rootToDevice, vp, &ahead_);
  rasterised_ = builder_.rasterised();
  if (!ahead_.confirm(list)) {
    // Something left out to wait is on show after all (the cover moved): this frame draws everything.
    ahead_.beginFrame();
    list = builder_.build(root, rootToDevice, vp);
    rasterised_.insert(rasterised_.end(), builder_.rasterised().begin(), builder_.rasterised().end());
  }
  ahead_.endFrame(list);
  last_ = {&root, root.lifeToken(), rootToDevice, vp, scene, list};
  return withPlane(root, rootToDevice, vp, std::move(list));
}

void Renderer::render(const DisplayObject& root, cairo_surface_t* target, const Matrix& rootToDevice) {
  if (!target || cairo_surface_status(target) != CAIRO_STATUS_SUCCESS) return;
  Rect vp{0, 0, double(cairo_image_surface_get_width(target)), double(cairo_image_surface_get_height(target))};
  DrawList list = buildDrawList(root, rootToDevice, vp);
  cairo_t* cr = cairo_create(target);
  compositor_.compose(list, cr);
  cairo_destroy(cr);
  cairo_surface_flush(target);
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
