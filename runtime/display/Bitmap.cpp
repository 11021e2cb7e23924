#include "runtime/display/Bitmap.h"

#include <cmath>

namespace rt {

namespace {
constexpr double kBoxFilterBelow = 0.5;  // smoothed scales below this use cairo's downscaling filter
}  // namespace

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
  // Smoothing: cairo's box-filtered downscaling only where bilinear sampling would skip source pixels
  // (it costs about ten times as much: a 1192 x 674 video frame drawn at two thirds took 15 to 25 ms).
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  double scale = std::sqrt(std::abs(m.xx * m.yy - m.xy * m.yx));
  cairo_filter_t smooth = scale < kBoxFilterBelow ? CAIRO_FILTER_GOOD : CAIRO_FILTER_BILINEAR;
  cairo_pattern_set_filter(cairo_get_source(cr), smoothing_ ? smooth : CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, 0, 0, data_->width(), data_->height());
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace rt
