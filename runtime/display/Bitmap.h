#pragma once
#include <memory>

#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObject.h"

namespace rt {

// A leaf showing a BitmapData at its local origin, one pixel per unit. Its bounds are the buffer's
// rectangle (empty without data or once the data is disposed). It is not an input target itself: a hit on
// it targets its container. It redraws whenever its data changes. With smoothing off, a scaled or rotated
// bitmap shows its pixels sharp (nearest neighbour); with smoothing on, filtered.
class Bitmap : public DisplayObject {
 public:
  explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = false);
  ~Bitmap() override;

  const std::shared_ptr<BitmapData>& bitmapData() const { return data_; }
  void setBitmapData(std::shared_ptr<BitmapData> data);
  bool smoothing() const { return smoothing_; }
  void setSmoothing(bool on);

  Rect contentBounds() const override;
  // Paints the pixels in local space onto cr (nothing without data).
  void paint(cairo_t* cr) const;

 private:
  void onDataChanged();
  std::shared_ptr<BitmapData> data_;
  bool smoothing_ = false;
};

using BitmapPtr = std::shared_ptr<Bitmap>;

}  // namespace rt
