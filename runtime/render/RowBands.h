#pragma once
#include <vector>

#include "runtime/display/Geometry.h"

namespace rt {

// Rows [top, bottom) of a frame, composed by one job.
struct RowBand {
  int top = 0, bottom = 0;
  bool operator==(const RowBand&) const = default;
};

// A frame's damage shared out among threads: bands of rows, top to bottom, that together hold every row
// of `rects` (whole pixels, not overlapping) and each about the same number of their pixels.
//
// Sharing costs a fixed part (waking the pool, a cairo target per band) and a part per band (a pass over the
// draw list for each rectangle it meets), so damage of fewer than kMinSharedPixels is one band, composed on
// the calling thread, and no band holds fewer than kMinBandPixels. Both were measured with
// bench/compose_bands (a carousel-like frame, damage of growing size, one thread against four).
class RowBands {
 public:
  static constexpr double kMinSharedPixels = 128 * 1024;
  static constexpr double kMinBandPixels = 16 * 1024;

  // At most `most` bands: one where the rectangles hold fewer than `minShared` pixels, none where they hold
  // no pixel.
  static std::vector<RowBand> split(const std::vector<Rect>& rects, int most, double minShared = kMinSharedPixels);
};

}  // namespace rt
