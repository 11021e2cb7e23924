#pragma once
#include <string>

#include "runtime/display/DisplayObject.h"

namespace rt {

// A picture file (SVG or PNG) of a package, shown at a fixed size with its anchor at the local origin.
// The renderer rasterises `file()` into the box contentBounds(); hit testing uses that box.
class Image : public DisplayObject {
 public:
  Image(std::string file, double width, double height, double anchorX, double anchorY)
      : file_(std::move(file)), width_(width), height_(height), anchorX_(anchorX), anchorY_(anchorY) {}

  const std::string& file() const { return file_; }
  double imageWidth() const { return width_; }
  double imageHeight() const { return height_; }
  Rect contentBounds() const override { return {-anchorX_, -anchorY_, width_, height_}; }

 private:
  std::string file_;
  double width_, height_, anchorX_, anchorY_;
};

}  // namespace rt
