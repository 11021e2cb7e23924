#include "runtime/render/TextLayout.h"

namespace rt {

PangoLayout* createTextLayout(cairo_t* cr, const TextField& field) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* desc = pango_font_description_from_string(field.font().c_str());
  pango_font_description_set_absolute_size(desc, field.size() * PANGO_SCALE);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  pango_layout_set_text(layout, field.text().c_str(), -1);
  if (field.boxWidth() > 0) {
    pango_layout_set_width(layout, static_cast<int>(field.boxWidth() * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    if (!field.wordWrap()) pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_NONE);
  }
  switch (field.align()) {
    case TextField::Align::Left: pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT); break;
    case TextField::Align::Center: pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER); break;
    case TextField::Align::Right: pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT); break;
  }
  return layout;
}

}  // namespace rt
