#pragma once
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/render/DrawList.h"

namespace rt {

// An object's own drawn content, apart from its children: the vector drawing of a Shape or of a
// container, a TextField's text, an Image's picture, a Bitmap's pixels.
bool hasOwnContent(const DisplayObject& o);
// Is o's own content a vector drawing whose fills and strokes are all fully transparent (a hit area)? It
// then paints nothing, whatever its size.
bool paintsNothing(const DisplayObject& o);
// Is o's own content a bitmap's pixels (a video's frame among them)?
bool paintsPixels(const DisplayObject& o);
// Paints o's own content in o's local space onto cr (cr's transform maps local space to its pixels).
void paintOwnContent(cairo_t* cr, const DisplayObject& o);

// A new transparent surface of w x h pixels (null when the size is not positive or cannot be allocated),
// tagged with `key` and a fresh version. Large ones take their pixels from RasterPool::instance().
std::shared_ptr<Surface> newSurface(int width, int height, uint64_t key);

// Rasterising o's own content, in two halves so the drawing can run on another thread: `toRaster` maps
// local space into raster space, `pixels` is the covered whole-pixel rectangle of raster space.
// prepareContent runs on the thread that owns the scene (it allocates from RasterPool, main thread only) and
// gives the blank surface to draw into, or null when nothing can be drawn or o paints nothing. paintContent
// draws o's content into it and measures its coverage; it writes only s and reads o and what o shows, so
// several may run at once on different surfaces while nothing edits the scene, provided no two of them read
// the same sharedSource().
std::shared_ptr<Surface> prepareContent(const DisplayObject& o, const Rect& pixels, uint64_t key);
void paintContent(Surface& s, const DisplayObject& o, const Matrix& toRaster, const Rect& pixels);
// Can o's content be painted in bands of rows at once on several threads (a vector drawing, whose bands
// give exactly the pixels of a whole painting)?
bool paintsInBands(const DisplayObject& o);
// What measureCoverage needs of each row of a surface: whether it holds anything, and the run of opaque
// pixels through its centre column ([from, to), empty when that pixel is not opaque).
struct RowCoverage {
  std::vector<uint8_t> any;
  std::vector<int> from, to;
};
// paintContent limited to rows [top, bottom) of s: it paints them and measures them into `rows` (sized for
// the whole of s), while they are in the painting thread's cache. Once every band of s is painted, call
// finishBands(s, rows). Different bands of one surface may be painted at once on different threads.
void paintContentRows(Surface& s, const DisplayObject& o, const Matrix& toRaster, const Rect& pixels, int top,
                      int bottom, RowCoverage& rows);
// Fills s.blank and s.opaque from its rows' measures, as measureCoverage would from its pixels.
void finishBands(Surface& s, const RowCoverage& rows);
// Writes a zero into every memory page of rows [top, bottom) of s, which must hold zeros there (a raster
// not painted yet). Painting over freshly mapped zero pages takes a read fault and then a write fault per
// page, and those do not spread over threads as well as one write fault each.
void prefaultRows(Surface& s, int top, int bottom);
// What o's drawing reads that must not be drawn from on two threads at once (a picture file: an SVG handle
// is not thread-safe); null when nothing. A bitmap's pixels may be: a cairo built for threads gives each
// drawing its own pixman image over a source surface's pixels, as pixman's reference counts are not atomic.
const void* sharedSource(const DisplayObject& o);

// Fills s.blank and s.opaque from its pixels when it has at least kCoverageMeasuredPixels of them (about
// one pass over the opaque part, once per raster); smaller surfaces stay unknown.
constexpr double kCoverageMeasuredPixels = 1 << 16;
void measureCoverage(Surface& s);

// Smallest whole-pixel rectangle holding r grown by `pad` on every side.
Rect pixelBounds(const Rect& r, double pad);

}  // namespace rt
