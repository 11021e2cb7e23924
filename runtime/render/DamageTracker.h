#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/render/DrawList.h"

namespace rt {

// What changed between two frames: every pixel (`whole`), or the device rectangles listed (whole pixels,
// not overlapping); neither means nothing changed.
struct Damage {
  bool whole = true;
  std::vector<Rect> rects;
  bool none() const { return !whole && rects.empty(); }
};

// Finds the device pixels a new draw list paints differently from the previous one. Items are matched
// by what they show (surface key, then the n-th item of one key to the n-th before); an item whose
// surface, version, matrix, alpha, colour multipliers or clip changed damages its old and new bounds, one
// that appeared or vanished its bounds, and one that moved in the stacking order (outside the longest run
// of matched items that kept their order) its old and new bounds. The rectangles are merged to at most
// kMostRects; when they cover more than kWholeShare of the frame, or when too many items changed to
// merge cheaply, the whole frame is damaged.
class DamageTracker {
 public:
  static constexpr size_t kMostRects = 8;
  static constexpr double kWholeShare = 0.6;
  static constexpr size_t kMostChanges = 512;

  // Compares `list` with the previous call's and remembers it. `frame` is the target's device rectangle;
  // `previousKept` false (a new target, size or placement) damages the whole frame.
  Damage update(const DrawList& list, const Rect& frame, bool previousKept);
  // The device pixels each item of the last list can touch, in list order (empty for items drawing nothing).
  const std::vector<Rect>& bounds() const { return bounds_; }
  // Forgets the previous list: the next update damages the whole frame.
  void reset() { last_.clear(), known_ = false; }

  // Whole device pixels an item can touch as the CPU compositor draws it, within `frame`.
  static Rect itemBounds(const DrawItem& item, const Rect& frame);

 private:
  struct Record {
    uint64_t key = 0, version = 0;
    const void* image = nullptr;
    Matrix matrix;
    double alpha = 1, red = 1, green = 1, blue = 1;
    std::optional<Rect> clip;
    Rect bounds;
    bool same(const Record& o) const;
  };
  std::vector<Record> last_;
  std::vector<Rect> bounds_;
  bool known_ = false;
};

// Merges rectangles (whole pixels) into at most `most` that do not overlap, joining first those whose
// union adds the least area.
std::vector<Rect> mergeRects(std::vector<Rect> rects, size_t most);

}  // namespace rt
