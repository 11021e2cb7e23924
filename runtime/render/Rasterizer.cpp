/*
 * Turns a display object's own content into pixels and works out which part of the result is
 * opaque. prepareContent allocates the surface; then either paintContent draws it whole, or
 * paintContentRows draws it band by band and finishBands combines the measures. Both routes go
 * through paintInto and paintOwnContent, which picks the painter by the object's type. Both also
 * end by setting the surface's blank and opaque fields under the same size threshold, so a change
 * to one measuring route must be made in the other.
 */
#include "runtime/render/Rasterizer.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayContainer.h"
#include "runtime/display/Image.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "runtime/render/RasterPool.h"
#include "runtime/render/TextLayout.h"
#include "runtime/render/VectorPath.h"

namespace rt {

namespace {
constexpr double kCurveTolerance = 0.25;  // device pixels a flattened curve may stray (cairo's default: 0.1)
// Atomic, so surfaces made on different threads would still get distinct versions. Counting starts
// at 1, so 0 is not given to a new surface.
std::atomic<uint64_t> gSurfaceVersion{1};

// Null both for objects that are neither shape nor container and for a container that has no
// graphics; callers then go on to the other content types.
const Graphics* graphicsOf(const DisplayObject& o) {
  if (auto s = dynamic_cast<const Shape*>(&o)) return &s->graphics();
  if (auto c = dynamic_cast<const DisplayContainer*>(&o)) return c->graphicsIfAny();
  return nullptr;
}

// Paints o's content with toRaster placing it in the raster rectangle `pixels`, cr's pixel (0, 0) its corner.
void paintInto(cairo_t* cr, const DisplayObject& o, const Matrix& toRaster, const Rect& pixels) {
  // The translation applies after toRaster: with pixels.x at 12, a point landing at raster x 12 is
  // drawn at column 0.
  Matrix m = Matrix::translation(-pixels.x, -pixels.y) * toRaster;
  cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
  cairo_set_matrix(cr, &cm);
  cairo_set_tolerance(cr, kCurveTolerance);
  paintOwnContent(cr, o);
}

void paintText(cairo_t* cr, const TextField& t) {
  if (t.text().empty()) return;
  uint32_t c = t.color();
  // The colour is read as 0xRRGGBB and the top byte is ignored: 0xFF8000 gives red 1, green about
  // 0.5 and blue 0.
  cairo_set_source_rgb(cr, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0);
  cairo_move_to(cr, 0, 0);
  withTextLayout(t, [&](PangoLayout* layout) { pango_cairo_show_layout(cr, layout); });
}

// ARGB32 pixels are native 32-bit words with alpha in the top byte. Alpha 254 already counts as
// not opaque.
constexpr bool opaquePixel(uint32_t p) { return (p >> 24) == 255; }

// Measures rows [top, bottom) of s into rows, which is sized for the whole of s.
void measureRows(const Surface& s, int top, int bottom, RowCoverage& rows) {
  const uint8_t* data = cairo_image_surface_get_data(s.image);
  size_t stride = size_t(cairo_image_surface_get_stride(s.image));
  int cx = s.width / 2;
  for (int y = top; y < bottom; ++y) {
    const uint32_t* r = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
    // An empty run at the centre column stands for a row whose centre pixel is not opaque.
    int from = cx, to = cx;
    if (opaquePixel(r[cx])) {
      to = cx + 1;
      while (from > 0 && opaquePixel(r[from - 1])) --from;
      while (to < s.width && opaquePixel(r[to])) ++to;
    }
    rows.from[size_t(y)] = from;
    rows.to[size_t(y)] = to;
    // An opaque centre settles the answer without a scan. The flags are whole bytes, so threads
    // measuring neighbouring rows do not write the same memory location.
    rows.any[size_t(y)] = to > from || std::any_of(r, r + s.width, [](uint32_t p) { return p != 0; });
  }
}
}  // namespace

// An Image counts as content whatever its picture, while a Bitmap needs pixel data that has not
// been disposed.
bool hasOwnContent(const DisplayObject& o) {
  if (auto g = graphicsOf(o)) return !g->empty();
  if (auto t = dynamic_cast<const TextField*>(&o)) return !t->text().empty();
  if (auto b = dynamic_cast<const Bitmap*>(&o)) return b->bitmapData() && !b->bitmapData()->disposed();
  return dynamic_cast<const Image*>(&o) != nullptr;
}

// Judges by the styles set, not by the paths drawn with them: one visible fill or line style is
// enough for false, even if no shape follows it. Graphics without commands give true; an object
// without graphics gives false.
bool paintsNothing(const DisplayObject& o) {
  auto g = graphicsOf(o);
  if (!g) return false;
  for (auto& c : g->commands()) {
    if (auto f = std::get_if<Graphics::BeginFill>(&c); f && f->alpha > 0) return false;
    if (auto l = std::get_if<Graphics::LineStyle>(&c); l && l->alpha > 0 && l->thickness > 0) return false;
  }
  return true;
}

bool paintsPixels(const DisplayObject& o) { return dynamic_cast<const Bitmap*>(&o) != nullptr; }

void paintOwnContent(cairo_t* cr, const DisplayObject& o) {
  // Keeps the matrix, source and clip a painter sets from leaking into the caller's next drawing.
  cairo_save(cr);
  if (auto g = graphicsOf(o)) paintGraphics(cr, resolveGraphics(*g));
  else if (auto t = dynamic_cast<const TextField*>(&o)) paintText(cr, *t);
  else if (auto b = dynamic_cast<const Bitmap*>(&o)) b->paint(cr);
  else if (auto i = dynamic_cast<const Image*>(&o)) i->paint(cr);
  cairo_restore(cr);
}

std::shared_ptr<Surface> newSurface(int width, int height, uint64_t key) {
  if (width <= 0 || height <= 0) return nullptr;
  cairo_surface_t* img = RasterPool::instance().createImage(width, height);
  // On failure cairo returns a surface in an error state rather than null, and that surface still
  // has to be destroyed.
  if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(img);
    return nullptr;
  }
  auto s = std::make_shared<Surface>();
  s->image = img;
  s->key = key;
  s->version = gSurfaceVersion++;
  s->width = width;
  s->height = height;
  return s;
}

std::shared_ptr<Surface> prepareContent(const DisplayObject& o, const Rect& pixels, uint64_t key) {
  if (paintsNothing(o)) return nullptr;
  // The casts cut off fractions, so `pixels` must already be whole, as pixelBounds makes it.
  return newSurface(int(pixels.width), int(pixels.height), key);
}

void paintContent(Surface& s, const DisplayObject& o, const Matrix& toRaster, const Rect& pixels) {
  cairo_t* cr = cairo_create(s.image);
  paintInto(cr, o, toRaster, pixels);
  cairo_destroy(cr);
  // Completes cairo's pending drawing before the pixels are read directly.
  cairo_surface_flush(s.image);
  measureCoverage(s);
}

bool paintsInBands(const DisplayObject& o) { return graphicsOf(o) != nullptr; }

void paintContentRows(Surface& s, const DisplayObject& o, const Matrix& toRaster, const Rect& pixels, int top,
                      int bottom, RowCoverage& rows) {
  // A surface of its own over the same pixels, so threads share no cairo state, clipped to the band's rows;
  // the drawing's coordinates are those of a whole painting.
  cairo_surface_t* view = cairo_image_surface_create_for_data(cairo_image_surface_get_data(s.image),
                                                              CAIRO_FORMAT_ARGB32, s.width, s.height,
                                                              cairo_image_surface_get_stride(s.image));
  cairo_t* cr = cairo_create(view);
  // Set while cr still has its identity matrix, so the band is in surface pixels; after paintInto
  // it would be in the object's local space. Whole-number edges keep the clip from blending rows
  // at the seams.
  cairo_rectangle(cr, 0, top, s.width, bottom - top);
  cairo_clip(cr);
  paintInto(cr, o, toRaster, pixels);
  cairo_destroy(cr);
  // Drawing must have reached the shared memory before measureRows reads it.
  cairo_surface_finish(view);
  cairo_surface_destroy(view);
  measureRows(s, top, bottom, rows);
}

void prefaultRows(Surface& s, int top, int bottom) {
  constexpr size_t kPage = 4096;
  unsigned char* data = cairo_image_surface_get_data(s.image);
  size_t stride = size_t(cairo_image_surface_get_stride(s.image));
  // Volatile keeps the compiler from dropping writes whose values nothing here reads.
  volatile unsigned char* p = data;
  for (size_t at = size_t(top) * stride, end = size_t(bottom) * stride; at < end; at += kPage) p[at] = 0;
}

void finishBands(Surface& s, const RowCoverage& rows) {
  // The bands wrote through other surfaces, so cairo has to be told that this one's pixels
  // changed.
  cairo_surface_mark_dirty(s.image);
  if (double(s.width) * s.height < kCoverageMeasuredPixels) return;
  s.blank = std::find(rows.any.begin(), rows.any.end(), 1) == rows.any.end();
  int cy = s.height / 2;
  int x0 = rows.from[size_t(cy)], x1 = rows.to[size_t(cy)];
  if (s.blank || x0 == x1) return;
  // The run through the centre column decides for the whole row. If the middle row's run is [40,
  // 360), a row with [30, 370) extends the rectangle, and one with [50, 360) ends it.
  auto solid = [&](int y) { return rows.from[size_t(y)] <= x0 && rows.to[size_t(y)] >= x1; };
  int y0 = cy, y1 = cy + 1;
  while (y0 > 0 && solid(y0 - 1)) --y0;
  while (y1 < s.height && solid(y1)) ++y1;
  s.opaque = {double(x0), double(y0), double(x1 - x0), double(y1 - y0)};
}

// The picture's address is the identity to compare: two Image objects returning the same pointer
// must not be drawn at once.
const void* sharedSource(const DisplayObject& o) {
  if (auto i = dynamic_cast<const Image*>(&o)) return i->picture();
  return nullptr;
}

void measureCoverage(Surface& s) {
  // Multiplied as doubles, so large sizes cannot overflow int. A 256 x 256 surface has exactly
  // 65,536 pixels and is measured.
  if (!s.image || double(s.width) * s.height < kCoverageMeasuredPixels) return;
  cairo_surface_flush(s.image);
  const uint8_t* data = cairo_image_surface_get_data(s.image);
  int stride = cairo_image_surface_get_stride(s.image);
  auto row = [&](int y) { return reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride); };
  auto opaque = opaquePixel;
  bool any = false;
  for (int y = 0; y < s.height && !any; ++y)
    for (int x = 0; x < s.width; ++x)
      if (row(y)[x]) {
        any = true;
        break;
      }
  s.blank = !any;
  if (!any) return;
  // The opaque run through the centre pixel, then the rows above and below that are opaque all along it.
  int cy = s.height / 2, cx = s.width / 2;
  const uint32_t* mid = row(cy);
  // A transparent centre ends the search, so opaque areas elsewhere go unreported. The rectangle
  // may understate what is opaque but does not overstate it.
  if (!opaque(mid[cx])) return;
  int x0 = cx, x1 = cx + 1;
  while (x0 > 0 && opaque(mid[x0 - 1])) --x0;
  while (x1 < s.width && opaque(mid[x1])) ++x1;
  auto solid = [&](int y) {
    const uint32_t* r = row(y);
    for (int x = x0; x < x1; ++x)
      if (!opaque(r[x])) return false;
    return true;
  };
  int y0 = cy, y1 = cy + 1;
  while (y0 > 0 && solid(y0 - 1)) --y0;
  while (y1 < s.height && solid(y1)) ++y1;
  s.opaque = {double(x0), double(y0), double(x1 - x0), double(y1 - y0)};
}

// Rounds the edges outwards, not the size: x 10.3 and width 20.4 with pad 1 give edges 9 and 32,
// so width 23. Using floor also moves negative left and top edges outwards.
Rect pixelBounds(const Rect& r, double pad) {
  double x1 = std::floor(r.x - pad), y1 = std::floor(r.y - pad);
  double x2 = std::ceil(r.right() + pad), y2 = std::ceil(r.bottom() + pad);
  return {x1, y1, x2 - x1, y2 - y1};
}

}  // namespace rt
