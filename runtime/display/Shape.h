#pragma once
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Graphics.h"

namespace rt {

// A leaf that shows its vector drawing. Not an input target itself: a hit on it targets its container.
class Shape : public DisplayObject {
 public:
  Shape() {
    graphics_.onChange = [this] { invalidateContent(); };
  }
  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }
  Rect contentBounds() const override { return graphics_.bounds(); }
  bool hitContent(Point local, bool shapeFlag) const override {
    return shapeFlag ? graphics_.hitTest(local) : graphics_.bounds().contains(local.x, local.y);
  }

 private:
  Graphics graphics_;
};

}  // namespace rt
