#pragma once
#include <cairo.h>

#include "runtime/display/Geometry.h"

namespace rt {

// Composes `source` through `m` (source pixels to target pixels) over `target`, both premultiplied ARGB32
// image surfaces, sampling bilinearly (what lies outside the source counts as transparent, as in cairo),
// times `alpha`, within `clip` (target pixels; its edges are rounded to whole pixels).
//
// A turned raster is what the CPU path composes every frame while content rotates, and cairo's general
// transformed path costs about 7 ns per covered pixel; this walks only the target pixels whose centre falls
// within one pixel of the source, writes opaque samples without blending and skips transparent ones, and
// fetches the source into the cache ahead of its slanted reads (which the hardware cannot predict; without
// that a cold source cost 2 to 3 times as much). Matches cairo's bilinear result to within a few levels.
// False, with nothing drawn, when m is singular or not finite or a surface is not an ARGB32 image.
bool composeAffine(cairo_surface_t* target, cairo_surface_t* source, const Matrix& m, double alpha,
                   const Rect& clip);
// The same for a source already flushed: it only reads the source, so several threads may compose one
// source at once (each into its own target surface).
bool composeFlushedAffine(cairo_surface_t* target, cairo_surface_t* source, const Matrix& m, double alpha,
                          const Rect& clip);

}  // namespace rt
