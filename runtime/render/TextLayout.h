#pragma once
#include <pango/pangocairo.h>

#include "runtime/display/TextField.h"

namespace rt {

// A pango layout of the field's text, font, size, wrap and alignment (the caller unrefs it), laid out in the
// field's own units: pango_cairo_show_layout draws it through any transform, cairo making the glyphs at the
// device scale. Layouts share one pango context per thread, so pango's fonts are loaded once, not again at
// every new scale (a context per transform cost 1 to 12 ms a label, against 0.1 ms).
PangoLayout* createTextLayout(const TextField& field);

}  // namespace rt
