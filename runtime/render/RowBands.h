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
// of `rects` (whole pixels, not overlapping) and each about the same number of their pixels, at least
// kMinBandPixels (each band costs a job: a cairo target over its rows and a pass over the draw list for
// each rectangle it meets). Whether a frame is worth sharing at all is the renderer's to judge (see
// Renderer::kMinSharedWork).
class RowBands {
 public:
  // Measured with bench/compose_bands: bands of 16 Kpx did as well as fewer, larger ones.
  static constexpr double kMinBandPixels = 16 * 1024;

  // At most `most` bands (one where the rectangles hold fewer than two bands' worth, none where they hold
  // no pixel).
  static std::vector<RowBand> split(const std::vector<Rect>& rects, int most);
};

}  // namespace rt
