#pragma once
#include <cairo.h>

#include <string>

#include "runtime/display/DisplayObject.h"

namespace rt {

// A leaf showing a picture file (SVG through librsvg, PNG through cairo) scaled into width x height, with
// the picture's top-left at -anchor; bounds are (-anchorX, -anchorY, width, height). An SVG keeps its
// aspect ratio inside the box as its preserveAspectRatio says; a PNG fills the box.
// Files are read on first use and cached per path for the whole run. A missing or unreadable file draws
// nothing and is reported once, naming the file. Not an input target itself (its container takes a hit).
class Image : public DisplayObject {
 public:
  Image(std::string path, double width, double height, double anchorX = 0, double anchorY = 0);

  const std::string& path() const { return path_; }
  double pictureWidth() const { return w_; }
  double pictureHeight() const { return h_; }
  Point anchor() const { return {ax_, ay_}; }

  Rect contentBounds() const override { return {-ax_, -ay_, w_, h_}; }
  // Paints the picture in local space onto cr; false when the file could not be read. Safe on any thread
  // while nothing edits the image; images of one file share its picture, painted by one thread at a time.
  bool paint(cairo_t* cr) const;
  // The picture this image shows (read now if it was not yet), the same for every image of its file.
  const void* picture() const;

 private:
  std::string path_;
  double w_, h_, ax_, ay_;
};

}  // namespace rt
