#include "runtime/render/TextLayout.h"

#include <mutex>
#include <set>
#include <utility>

namespace rt {

namespace {

// The process's font map and context (an image surface's font options, an identity matrix), kept apart from
// pango's default font map of each thread, which other libraries (an SVG's text) use without this lock.
struct Shared {
  std::mutex mutex;
  std::set<std::pair<std::string, double>> warmed;  // fonts and sizes laid out once already
  PangoFontMap* fonts = pango_cairo_font_map_new();
  PangoContext* context = pango_font_map_create_context(fonts);
  Shared() {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(s);
    pango_cairo_update_context(cr, context);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
  }
  ~Shared() {
    g_object_unref(context);
    g_object_unref(fonts);
  }
};

Shared& shared() {
  static Shared held;
  return held;
}

// A layout of text in font at size, on the shared context (its lock held).
PangoLayout* newLayout(Shared& s, const std::string& font, double size, const std::string& text) {
  PangoLayout* layout = pango_layout_new(s.context);
  PangoFontDescription* desc = pango_font_description_from_string(font.c_str());
  pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  pango_layout_set_text(layout, text.c_str(), -1);
  return layout;
}

}  // namespace

void warmTextLayout(const std::string& font, double size, const std::string& sample) {
  Shared& s = shared();
  std::lock_guard lock(s.mutex);
  if (!s.warmed.emplace(font, size).second) return;
  PangoLayout* layout = newLayout(s, font, size, sample);
  int w = 0, h = 0;
  pango_layout_get_pixel_size(layout, &w, &h);
  g_object_unref(layout);
}

void withTextLayout(const TextField& field, const std::function<void(PangoLayout*)>& use) {
  Shared& s = shared();
  std::lock_guard lock(s.mutex);
  PangoLayout* layout = newLayout(s, field.font(), field.size(), field.text());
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
  use(layout);
  g_object_unref(layout);
}

}  // namespace rt
