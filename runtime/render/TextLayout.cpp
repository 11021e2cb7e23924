#include "runtime/render/TextLayout.h"

namespace rt {

namespace {

// This thread's context, with an image surface's font options and an identity matrix.
PangoContext* sharedContext() {
  struct Held {
    PangoContext* context;
    Held() {
      cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
      cairo_t* cr = cairo_create(s);
      context = pango_cairo_create_context(cr);
      cairo_destroy(cr);
      cairo_surface_destroy(s);
    }
    ~Held() { g_object_unref(context); }
  };
  thread_local Held held;
  return held.context;
}

}  // namespace

PangoLayout* createTextLayout(const TextField& field) {
  PangoLayout* layout = pango_layout_new(sharedContext());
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
