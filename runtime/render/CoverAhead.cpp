#include "runtime/render/CoverAhead.h"

#include <algorithm>
#include <cmath>

#include "runtime/render/Occlusion.h"

namespace rt {

namespace {

constexpr double kEdgeEpsilon = 0.5;  // device pixels: edges this close meet
constexpr size_t kMostCovers = 8;

bool near(double a, double b) { return std::abs(a - b) <= kEdgeEpsilon; }

// Two rectangles that together make one (same rows and touching or overlapping columns, or the reverse):
// that rectangle, else nothing. Two curtain panels meeting in the middle cover the screen together. One
// inside the other makes nothing new: both stay, each with its own items (a page's background and the
// one of the page beneath it hide different things).
bool mergeInto(Rect& a, const Rect& b) {
  if (a.contains(b) || b.contains(a)) return false;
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

struct KeyedRect {
  Rect rect;
  std::vector<uint64_t> keys;
};

// Adds a cover, merging it with those it makes one rectangle with; keeps the largest few.
template <typename C>
void addCover(std::vector<C>& covers, C c) {
  for (size_t i = 0; i < covers.size();) {
    if (mergeInto(c.rect, covers[i].rect)) {
      c.keys.insert(c.keys.end(), covers[i].keys.begin(), covers[i].keys.end());
      covers.erase(covers.begin() + long(i));
      i = 0;  // the grown cover may now merge with one passed already
    } else {
      ++i;
    }
  }
  covers.push_back(std::move(c));
  std::sort(covers.begin(), covers.end(),
            [](const C& a, const C& b) { return a.rect.width * a.rect.height > b.rect.width * b.rect.height; });
  if (covers.size() > kMostCovers) covers.pop_back();
}

}  // namespace

void CoverAhead::beginFrame() {
  waited_.clear();
  drawn_.clear();
  scanned_ = 0;
  spent_ = 0;
}

bool CoverAhead::covered(const Rect& where, const DrawList& list, const std::function<bool(uint64_t)>& present,
                         uint64_t self) {
  for (; scanned_ < list.size(); ++scanned_) {
    const auto& s = list[scanned_].surface;
    if (s && coverKeys_.count(s->key)) drawn_.insert(s->key);
  }
  // A cover helps only while none of its items is drawn yet: they come later, above this content.
  return std::any_of(covers_.begin(), covers_.end(), [&](const Cover& c) {
    return c.rect.contains(where) &&
           std::none_of(c.keys.begin(), c.keys.end(), [&](uint64_t k) { return k == self || drawn_.count(k) > 0; }) &&
           (!present || std::all_of(c.keys.begin(), c.keys.end(), present));
  });
}

bool CoverAhead::wait(const Rect& where, double pixels, const DrawList& list,
                      const std::function<bool(uint64_t)>& present, uint64_t self, bool room) {
  if (!covered(where, list, present, self)) return false;  // on show (as far as is known): drawn now
  if (room && spent_ < kAheadPixelsPerFrame) {
    spent_ += pixels;
    return false;
  }
  waited_.push_back({where, list.size(), !room});
  return true;
}

void CoverAhead::itemsRemoved(const std::vector<size_t>& positions) {
  for (Waited& w : waited_)
    w.index -= size_t(std::lower_bound(positions.begin(), positions.end(), w.index) - positions.begin());
}

bool CoverAhead::waiting() const {
  return std::any_of(waited_.begin(), waited_.end(), [](const Waited& w) { return !w.resting; });
}

bool CoverAhead::confirm(const DrawList& list) const {
  if (waited_.empty()) return true;
  // From the top of the list down: the covers drawn above each position, checked where an item waited.
  std::vector<Waited> byIndex = waited_;
  std::sort(byIndex.begin(), byIndex.end(), [](const Waited& a, const Waited& b) { return a.index > b.index; });
  std::vector<KeyedRect> above;
  size_t next = 0;
  for (size_t i = list.size() + 1; i-- > 0;) {
    for (; next < byIndex.size() && byIndex[next].index == i; ++next) {
      const Rect& r = byIndex[next].where;
      if (std::none_of(above.begin(), above.end(), [&](const KeyedRect& c) { return c.rect.contains(r); }))
        return false;
    }
    if (i == 0) break;
    Rect c = opaqueCover(list[i - 1]);
    if (!c.empty()) addCover(above, KeyedRect{c, {}});
  }
  return next == byIndex.size();
}

void CoverAhead::endFrame(const DrawList& list) {
  covers_.clear();
  coverKeys_.clear();
  for (const DrawItem& item : list) {
    Rect c = opaqueCover(item);
    if (!c.empty()) addCover(covers_, Cover{c, {item.surface->key}});
  }
  for (const Cover& c : covers_) coverKeys_.insert(c.keys.begin(), c.keys.end());
}

}  // namespace rt
