#pragma once
#include <pango/pangocairo.h>

#include "runtime/display/TextField.h"

namespace rt {

// A pango layout of the field's text, font, size, wrap and alignment on cr (the caller unrefs it).
PangoLayout* createTextLayout(cairo_t* cr, const TextField& field);

}  // namespace rt
