#pragma once
#include <cairo.h>

#include <memory>

#include "runtime/display/DisplayObject.h"
#include "runtime/render/DrawList.h"

namespace rt {

// An object's own drawn content, apart from its children: the vector drawing of a Shape or of a
// container, a TextField's text, an Image's picture, a Bitmap's pixels.
bool hasOwnContent(const DisplayObject& o);
// Is o's own content a vector drawing whose fills and strokes are all fully transparent (a hit area)? It
// then paints nothing, whatever its size.
bool paintsNothing(const DisplayObject& o);
// Paints o's own content in o's local space onto cr (cr's transform maps local space to its pixels).
void paintOwnContent(cairo_t* cr, const DisplayObject& o);

// A new transparent surface of w x h pixels (null when the size is not positive or cannot be allocated),
// tagged with `key` and a fresh version. Large ones take their pixels from RasterPool::instance().
std::shared_ptr<Surface> newSurface(int width, int height, uint64_t key);

// Rasterises o's own content: `toRaster` maps local space into raster space, `pixels` is the covered
// whole-pixel rectangle of raster space. Returns null when nothing can be drawn or o paints nothing.
std::shared_ptr<Surface> rasteriseContent(const DisplayObject& o, const Matrix& toRaster, const Rect& pixels,
                                          uint64_t key);

// Fills s.blank and s.opaque from its pixels when it has at least kCoverageMeasuredPixels of them (about
// one pass over the opaque part, once per raster); smaller surfaces stay unknown.
constexpr double kCoverageMeasuredPixels = 1 << 16;
void measureCoverage(Surface& s);

// Smallest whole-pixel rectangle holding r grown by `pad` on every side.
Rect pixelBounds(const Rect& r, double pad);

}  // namespace rt
