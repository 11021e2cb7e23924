#include "runtime/render/RasterPool.h"

#include <gtest/gtest.h>

using namespace rt;

namespace {

constexpr int kWide = 1024, kTall = 512;  // 2 MiB: pooled

unsigned char* pixelsOf(cairo_surface_t* s) { return cairo_image_surface_get_data(s); }

bool allTransparent(cairo_surface_t* s) {
  cairo_surface_flush(s);
  const unsigned char* p = pixelsOf(s);
  size_t n = size_t(cairo_image_surface_get_stride(s)) * cairo_image_surface_get_height(s);
  for (size_t i = 0; i < n; ++i)
    if (p[i]) return false;
  return true;
}

void paintRed(cairo_surface_t* s) {
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 1, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
}

}  // namespace

// A large raster drawn afresh each frame gets the buffer of the frame before, cleared; one of another size
// class, or a small one, does not.
TEST(RasterPool, HandsALargeBufferToTheNextImageOfItsSizeCleared) {
  RasterPool pool;
  cairo_surface_t* first = pool.createImage(kWide, kTall);
  ASSERT_EQ(cairo_surface_status(first), CAIRO_STATUS_SUCCESS);
  EXPECT_TRUE(allTransparent(first));
  paintRed(first);
  unsigned char* buffer = pixelsOf(first);
  cairo_surface_destroy(first);
  EXPECT_EQ(pool.freeCount(), 1u);
  pool.endFrame();

  cairo_surface_t* slightlySmaller = pool.createImage(kWide - 8, kTall - 1);  // same capacity
  EXPECT_EQ(pixelsOf(slightlySmaller), buffer);
  EXPECT_TRUE(allTransparent(slightlySmaller));
  EXPECT_EQ(pool.reused(), 1u);
  cairo_surface_t* twice = pool.createImage(kWide * 2, kTall);
  cairo_surface_t* small = pool.createImage(64, 64);
  cairo_surface_destroy(small);
  EXPECT_EQ(pool.freeCount(), 0u);
  cairo_surface_destroy(slightlySmaller);
  cairo_surface_destroy(twice);
  EXPECT_EQ(pool.freeCount(), 2u);
  EXPECT_EQ(pool.reused(), 1u);
}

// What waits is bounded in count and bytes (the longest waiting goes first) and in time.
TEST(RasterPool, KeepsFewBuffersAndOnlyForAFewFrames) {
  RasterPool pool;
  std::vector<cairo_surface_t*> images;
  for (size_t i = 0; i < RasterPool::kMaxFree + 2; ++i) images.push_back(pool.createImage(kWide, kTall));
  for (auto* s : images) cairo_surface_destroy(s);
  EXPECT_EQ(pool.freeCount(), RasterPool::kMaxFree);

  int side = 2048;  // 16 MiB each: two are over the byte cap
  for (int i = 0; i < 3; ++i) cairo_surface_destroy(pool.createImage(side, side));
  EXPECT_LE(pool.freeBytes(), RasterPool::kMaxFreeBytes);
  cairo_surface_destroy(pool.createImage(side * 2, side));  // larger than the cap: freed at once
  EXPECT_LE(pool.freeBytes(), RasterPool::kMaxFreeBytes);

  for (uint64_t f = 0; f < RasterPool::kIdleFrames; ++f) pool.endFrame();
  EXPECT_GT(pool.freeCount(), 0u);
  pool.endFrame();
  EXPECT_EQ(pool.freeCount(), 0u);
  EXPECT_EQ(pool.freeBytes(), 0u);

  // A raster of a size nobody asked for lately (a page going away) is not kept.
  cairo_surface_t* page = pool.createImage(kWide, kTall);
  for (uint64_t f = 0; f <= RasterPool::kIdleFrames; ++f) pool.endFrame();
  cairo_surface_destroy(page);
  EXPECT_EQ(pool.freeCount(), 0u);
}

// An image that outlives its pool frees its own buffer (the sanitizers see a leak or a bad free).
TEST(RasterPool, ImagesMayOutliveTheirPool) {
  cairo_surface_t* image = nullptr;
  {
    RasterPool pool;
    image = pool.createImage(kWide, kTall);
    cairo_surface_destroy(pool.createImage(kWide, kTall));
  }
  paintRed(image);
  cairo_surface_destroy(image);
}

TEST(RasterPool, CapacityIsTheSizeRoundedUpToAnEighthOfItsOctave) {
  EXPECT_EQ(RasterPool::capacityFor(1000), 1000u);
  EXPECT_EQ(RasterPool::capacityFor(size_t(1) << 20), size_t(1) << 20);
  EXPECT_EQ(RasterPool::capacityFor((size_t(1) << 20) + 1), (size_t(1) << 20) + (size_t(1) << 17));
  EXPECT_EQ(RasterPool::capacityFor(size_t(8294400)), size_t(8388608));  // a 1920x1080 frame
}
