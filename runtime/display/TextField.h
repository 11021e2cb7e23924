#pragma once
#include <cstdint>
#include <string>

#include "runtime/display/DisplayObject.h"

namespace rt {

// Text laid out by pango (Latin, Simplified Chinese, colour emoji by font fallback).
// With a box (boxWidth > 0) the text wraps inside it when wordWrap is on and is aligned in it; without one
// the box follows the text. The box's top-left is the local origin. Input target like a container.
class TextField : public DisplayObject {
 public:
  enum class Align { Left, Center, Right };

  TextField();

  const std::string& text() const { return text_; }
  void setText(std::string t);
  // A pango font family with optional style words ("Sans Bold").
  const std::string& font() const { return font_; }
  void setFont(std::string f);
  double size() const { return size_; }
  void setSize(double px);
  uint32_t color() const { return color_; }
  void setColor(uint32_t rgb);
  Align align() const { return align_; }
  void setAlign(Align a);
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool w);
  // The box; 0 means "fit the text".
  void setBox(double w, double h);
  double boxWidth() const { return boxW_; }
  double boxHeight() const { return boxH_; }

  // Size of the laid-out text (pixels), measured by pango.
  double textWidth() const;
  double textHeight() const;

  Rect contentBounds() const override;

 private:
  void measure() const;
  std::string text_;
  std::string font_ = "Sans";
  double size_ = 24;
  uint32_t color_ = 0x000000;
  Align align_ = Align::Left;
  bool wordWrap_ = false;
  double boxW_ = 0, boxH_ = 0;
  mutable bool measured_ = false;
  mutable double textW_ = 0, textH_ = 0;
};

}  // namespace rt
