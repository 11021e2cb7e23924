#include "runtime/render/CoverAhead.h"

#include <algorithm>
#include <cmath>

#include "runtime/render/Occlusion.h"

namespace rt {

namespace {

constexpr double kEdgeEpsilon = 0.5;  // device pixels: edges this close meet
constexpr size_t kMostCovers = 8;

bool contains(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
         inner.bottom() <= outer.bottom();
}

bool near(double a, double b) { return std::abs(a - b) <= kEdgeEpsilon; }

// Two rectangles that together make one (same rows and touching or overlapping columns, or the reverse):
// that rectangle, else nothing. Two curtain panels meeting in the middle cover the screen together.
bool mergeInto(Rect& a, const Rect& b) {
  if (contains(a, b)) return true;
  if (contains(b, a)) {
    a = b;
    return true;
  }
  bool rows = near(a.y, b.y) && near(a.bottom(), b.bottom()) && b.x <= a.right() + kEdgeEpsilon &&
              a.x <= b.right() + kEdgeEpsilon;
  bool columns = near(a.x, b.x) && near(a.right(), b.right()) && b.y <= a.bottom() + kEdgeEpsilon &&
                 a.y <= b.bottom() + kEdgeEpsilon;
  if (!rows && !columns) return false;
  // Along the joined direction the union; across it the part both cover.
  double x = rows ? std::min(a.x, b.x) : std::max(a.x, b.x);
  double y = rows ? std::max(a.y, b.y) : std::min(a.y, b.y);
  double right = rows ? std::max(a.right(), b.right()) : std::min(a.right(), b.right());
  double bottom = rows ? std::min(a.bottom(), b.bottom()) : std::max(a.bottom(), b.bottom());
  a = {x, y, right - x, bottom - y};
  return true;
}

// Adds a cover, merging it with those it makes one rectangle with; keeps the largest few.
void addCover(std::vector<Rect>& covers, Rect c) {
  for (size_t i = 0; i < covers.size();) {
    if (mergeInto(c, covers[i])) {
      covers.erase(covers.begin() + long(i));
      i = 0;  // the grown cover may now merge with one passed already
    } else {
      ++i;
    }
  }
  covers.push_back(c);
  std::sort(covers.begin(), covers.end(),
            [](const Rect& a, const Rect& b) { return a.width * a.height > b.width * b.height; });
  if (covers.size() > kMostCovers) covers.pop_back();
}

bool covered(const std::vector<Rect>& covers, const Rect& r) {
  return std::any_of(covers.begin(), covers.end(), [&](const Rect& c) { return contains(c, r); });
}

}  // namespace

void CoverAhead::beginFrame() {
  waited_.clear();
  spent_ = 0;
}

bool CoverAhead::wait(const Rect& where, double pixels, size_t index) {
  if (!covered(covers_, where)) return false;  // on show (as far as is known): drawn now
  if (spent_ < kAheadPixelsPerFrame) {
    spent_ += pixels;
    return false;
  }
  waited_.push_back({where, index});
  return true;
}

bool CoverAhead::confirm(const DrawList& list) const {
  if (waited_.empty()) return true;
  // From the top of the list down: the covers drawn above each position, checked where an item waited.
  std::vector<Waited> byIndex = waited_;
  std::sort(byIndex.begin(), byIndex.end(), [](const Waited& a, const Waited& b) { return a.index > b.index; });
  std::vector<Rect> above;
  size_t next = 0;
  for (size_t i = list.size() + 1; i-- > 0;) {
    for (; next < byIndex.size() && byIndex[next].index == i; ++next)
      if (!covered(above, byIndex[next].where)) return false;
    if (i == 0) break;
    Rect c = opaqueCover(list[i - 1]);
    if (!c.empty()) addCover(above, c);
  }
  return next == byIndex.size();
}

void CoverAhead::endFrame(const DrawList& list) {
  covers_.clear();
  for (const DrawItem& item : list) {
    Rect c = opaqueCover(item);
    if (!c.empty()) addCover(covers_, c);
  }
}

}  // namespace rt
