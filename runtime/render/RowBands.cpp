/*
 * Walks the damaged rows downwards, adding up their pixels, and closes a band each time another
 * even share is reached.
 */
#include "runtime/render/RowBands.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace rt {

std::vector<RowBand> RowBands::split(const std::vector<Rect>& rects, int most) {
  double total = 0;
  int top = INT_MAX, bottom = INT_MIN;
  for (const Rect& r : rects) {
    if (r.empty()) continue;
    total += r.width * r.height;
    top = std::min(top, int(std::lround(r.y)));
    bottom = std::max(bottom, int(std::lround(r.bottom())));
  }
  if (!(total > 0)) return {};
  // A 100 x 1000 rectangle holds 6.1 minimum bands; with most at 4, share is 25000 pixels and the
  // first band ends after 250 rows.
  size_t count = size_t(std::clamp(total / kMinBandPixels, 1.0, double(std::max(1, most))));
  std::vector<RowBand> bands;
  double share = total / double(count), held = 0;
  int start = top;
  for (int y = top; y < bottom && bands.size() + 1 < count; ++y) {
    for (const Rect& r : rects)
      if (!r.empty() && y >= std::lround(r.y) && y < std::lround(r.bottom())) held += r.width;
    // held runs on across bands, so one band's overshoot counts towards the next.
    if (held >= share * double(bands.size() + 1)) {
      bands.push_back({start, y + 1});
      start = y + 1;
    }
  }
  if (start < bottom) bands.push_back({start, bottom});
  return bands;
}

}  // namespace rt
