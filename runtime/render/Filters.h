#pragma once
#include <cairo.h>

#include "runtime/display/DisplayObject.h"

namespace rt {

// Pixel effects on premultiplied ARGB32 (or A8) image surfaces, in place unless said otherwise.

// A soft blur of every channel: three box passes whose combined spread matches a box of size
// blurX x blurY pixels (the classic blur amount). Sizes below one pixel leave the pixels as they are.
void blurSurface(cairo_surface_t* s, double blurX, double blurY);

// colour = colour * multiplier + offset per channel, on unpremultiplied values, clamped to 0..255.
void applyColorTransform(cairo_surface_t* s, const ColorTransform& ct);

// A copy of s with the colour channels multiplied (the alpha kept); the caller destroys it.
cairo_surface_t* tintedCopy(cairo_surface_t* s, double redMul, double greenMul, double blueMul);

// Applies a blur or glow filter whose sizes are given in pixels of s (the caller scales them).
// Glow: the coloured, blurred coverage of s beneath it (outer) or along its inside edges (inner),
// times strength and alpha; knockout keeps the glow only.
void applyFilter(cairo_surface_t* s, const Filter& f, double blurX, double blurY);

// How far a filter may spread beyond its content, in the filter's own size units.
double filterSpread(double blur);

}  // namespace rt
