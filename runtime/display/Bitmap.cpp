#include "runtime/display/Bitmap.h"

namespace rt {

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, bool smoothing) : smoothing_(smoothing) {
  setBitmapData(std::move(data));
}

Bitmap::~Bitmap() {
  if (data_) data_->removeViewer(slot(&Bitmap::onDataChanged, this));
}

void Bitmap::setBitmapData(std::shared_ptr<BitmapData> data) {
  if (data_) data_->removeViewer(slot(&Bitmap::onDataChanged, this));
  data_ = std::move(data);
  if (data_) data_->addViewer(slot(&Bitmap::onDataChanged, this));
  invalidateContent();
}

void Bitmap::setSmoothing(bool on) {
  if (smoothing_ == on) return;
  smoothing_ = on;
  invalidateContent();
}

void Bitmap::onDataChanged() { invalidateContent(); }

Rect Bitmap::contentBounds() const {
  if (!data_ || data_->disposed()) return {};
  return {0, 0, double(data_->width()), double(data_->height())};
}

void Bitmap::paint(cairo_t* cr) const {
  if (!data_ || !data_->surface()) return;
  cairo_save(cr);
  cairo_set_source_surface(cr, data_->surface(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), smoothing_ ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, 0, 0, data_->width(), data_->height());
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace rt
