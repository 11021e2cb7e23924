#include "runtime/render/Renderer.h"

#include "runtime/log/Log.h"

namespace rt {

namespace {
constexpr double kUnboundedViewport = 4096;
const std::vector<uint64_t> kNothing;
}  // namespace

Renderer::Renderer(Options options) : builder_(cache_, compositor_, options) {}

DrawList Renderer::buildDrawList(const DisplayObject& root, const Matrix& rootToDevice, std::optional<Rect> viewport) {
  Rect vp = viewport.value_or(Rect{0, 0, kUnboundedViewport, kUnboundedViewport});
  uint64_t scene = DisplayObject::sceneVersion();
  reused_ = last_.root == &root && !last_.life.expired() && last_.matrix == rootToDevice && last_.viewport == vp &&
            last_.scene == scene;
  if (reused_) return last_.list;
  DrawList list = builder_.build(root, rootToDevice, vp);
  last_ = {&root, root.lifeToken(), rootToDevice, vp, scene, list};
  return list;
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

const std::vector<uint64_t>& Renderer::rasterisedLastFrame() const { return reused_ ? kNothing : builder_.rasterised(); }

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
