/*
 * Holds a text field's content and style and measures on demand: setters that can change the
 * text's size clear measured_, and the next size query lays the text out again through Pango.
 */
#include "runtime/display/TextField.h"

#include "runtime/render/TextLayout.h"

namespace rt {

TextField::TextField() = default;

void TextField::setText(std::string t) { text_ = std::move(t), measured_ = false, invalidateContent(); }
void TextField::setFont(std::string f) { font_ = std::move(f), measured_ = false, invalidateContent(); }
void TextField::setSize(double px) { size_ = px, measured_ = false, invalidateContent(); }
// Colour and alignment keep the cached measurement and only mark the content as changed.
void TextField::setColor(uint32_t rgb) { color_ = rgb, invalidateContent(); }
void TextField::setAlign(Align a) { align_ = a, invalidateContent(); }
void TextField::setWordWrap(bool w) { wordWrap_ = w, measured_ = false, invalidateContent(); }
void TextField::setBox(double w, double h) { boxW_ = w, boxH_ = h, measured_ = false, invalidateContent(); }

void TextField::measure() const {
  if (measured_) return;
  int w = 0, h = 0;
  withTextLayout(*this, [&](PangoLayout* layout) { pango_layout_get_pixel_size(layout, &w, &h); });
  textW_ = w;
  textH_ = h;
  measured_ = true;
}

double TextField::textWidth() const { return measure(), textW_; }
double TextField::textHeight() const { return measure(), textH_; }

Rect TextField::contentBounds() const {
  measure();
  // Each axis falls back to the measured text by itself: a box of 200 by 0 around text of 80 by 20
  // gives 200 by 20.
  double w = boxW_ > 0 ? boxW_ : textW_;
  double h = boxH_ > 0 ? boxH_ : textH_;
  return {0, 0, w, h};
}

}  // namespace rt
