#pragma once
#include <pango/pangocairo.h>

#include <functional>
#include <string>

#include "runtime/display/TextField.h"

namespace rt {

// Calls use() with a pango layout of the field's text, font, size, wrap and alignment, laid out in the
// field's own units: pango_cairo_show_layout draws it through any transform, cairo making the glyphs at the
// device scale. Safe on any thread: layouts share the process's one pango context and font map, used by one
// thread at a time (use() runs holding it, and must not call back here), so pango's fonts are loaded once
// and cairo makes a glyph at a scale once for every thread (a context per transform cost 1 to 12 ms a
// label, against 0.1 ms; a font map per thread made each thread load the fonts and glyphs again).
void withTextLayout(const TextField& field, const std::function<void(PangoLayout*)>& use);

// Lays out `sample` in `font` at `size` once, so that the font map holds what fields in that font and size
// need: pango matches the system's fonts again at each new size, 2 to 3 ms, which otherwise falls in the
// frame that first shows such a field. Only the first call for a font and size does anything. Any thread,
// like withTextLayout.
void warmTextLayout(const std::string& font, double size, const std::string& sample);

}  // namespace rt
