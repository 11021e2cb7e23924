#include "runtime/render/DamageTracker.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace rt {

namespace {

// Rectangles whose union covers at most this many pixels besides theirs are joined anyway: one more
// rectangle costs a pass over the draw list.
constexpr double kCheapWastePixels = 64 * 64;

// The smallest rectangle of whole pixels holding r.
Rect outward(const Rect& r) {
  double x = std::floor(r.x), y = std::floor(r.y);
  return {x, y, std::ceil(r.right()) - x, std::ceil(r.bottom()) - y};
}

double area(const Rect& r) { return r.empty() ? 0 : r.width * r.height; }

bool overlap(const Rect& a, const Rect& b) { return !a.intersect(b).empty(); }

// Pixels the union of a and b covers besides a and b themselves.
double waste(const Rect& a, const Rect& b) { return area(a.unite(b)) - area(a) - area(b) + area(a.intersect(b)); }

// Indices into `seq` of one longest strictly increasing subsequence.
std::vector<size_t> longestIncreasing(const std::vector<size_t>& seq) {
  std::vector<size_t> tails, previous(seq.size(), SIZE_MAX);
  for (size_t i = 0; i < seq.size(); ++i) {
    auto at = std::lower_bound(tails.begin(), tails.end(), seq[i], [&](size_t t, size_t v) { return seq[t] < v; });
    if (at != tails.begin()) previous[i] = *(at - 1);
    if (at == tails.end()) tails.push_back(i);
    else *at = i;
  }
  std::vector<size_t> run;
  for (size_t i = tails.empty() ? SIZE_MAX : tails.back(); i != SIZE_MAX; i = previous[i]) run.push_back(i);
  std::reverse(run.begin(), run.end());
  return run;
}

}  // namespace

bool DamageTracker::Record::same(const Record& o) const {
  return key == o.key && version == o.version && image == o.image && matrix == o.matrix && alpha == o.alpha &&
         red == o.red && green == o.green && blue == o.blue && clip == o.clip;
}

Rect DamageTracker::itemBounds(const DrawItem& item, const Rect& frame) {
  if (!item.surface || !item.surface->image || item.alpha <= 0) return {};
  const Matrix& m = item.matrix;
  Rect r{0, 0, double(item.surface->width), double(item.surface->height)};
  if (composedOnWholePixels(m)) {
    r = {r.x + std::round(m.tx), r.y + std::round(m.ty), r.width, r.height};
  } else {
    // Filtering reaches half a source pixel beyond the edge (more when scaled up), and a pixel of rounding.
    double spread = 1 + 0.5 * std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
    Rect b = m.apply(r);
    r = {b.x - spread, b.y - spread, b.width + 2 * spread, b.height + 2 * spread};
  }
  r = outward(r);
  if (item.clip) r = r.intersect(outward(*item.clip));
  r = r.intersect(frame);
  return r.empty() ? Rect{} : r;
}

std::vector<Rect> mergeRects(std::vector<Rect> rects, size_t most) {
  rects.erase(std::remove_if(rects.begin(), rects.end(), [](const Rect& r) { return r.empty(); }), rects.end());
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < rects.size() && !joined; ++i)
      for (size_t j = i + 1; j < rects.size() && !joined; ++j)
        if (overlap(rects[i], rects[j]) || waste(rects[i], rects[j]) <= kCheapWastePixels) {
          rects[i] = rects[i].unite(rects[j]);
          rects.erase(rects.begin() + j);
          joined = true;
        }
    if (joined || rects.size() <= most) continue;
    size_t bi = 0, bj = 1;
    double best = waste(rects[0], rects[1]);
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j)
        if (double w = waste(rects[i], rects[j]); w < best) best = w, bi = i, bj = j;
    rects[bi] = rects[bi].unite(rects[bj]);
    rects.erase(rects.begin() + bj);
    joined = true;
  }
  return rects;
}

Damage DamageTracker::update(const DrawList& list, const Rect& frame, bool previousKept) {
  std::vector<Record> now;
  now.reserve(list.size());
  bounds_.clear();
  for (auto& item : list) {
    Record r;
    if (item.surface) r.key = item.surface->key, r.version = item.surface->version, r.image = item.surface->image;
    r.matrix = item.matrix;
    r.alpha = item.alpha, r.red = item.redMul, r.green = item.greenMul, r.blue = item.blueMul;
    r.clip = item.clip;
    r.bounds = itemBounds(item, frame);
    bounds_.push_back(r.bounds);
    now.push_back(std::move(r));
  }
  bool compare = known_ && previousKept;
  std::vector<Record> before = std::move(last_);
  last_ = std::move(now);
  known_ = true;
  if (!compare) return {};
  const std::vector<Record>& after = last_;

  // The n-th item of a key now is matched with the n-th item of that key before.
  std::unordered_map<uint64_t, std::vector<size_t>> byKey;
  for (size_t i = before.size(); i-- > 0;) byKey[before[i].key].push_back(i);
  std::vector<size_t> match(after.size(), SIZE_MAX);
  std::vector<bool> matched(before.size(), false);
  for (size_t i = 0; i < after.size(); ++i) {
    auto it = byKey.find(after[i].key);
    if (it == byKey.end() || it->second.empty()) continue;
    match[i] = it->second.back();
    matched[match[i]] = true;
    it->second.pop_back();
  }

  std::vector<Rect> raw;
  auto damage = [&](const Rect& r) {
    if (!r.empty()) raw.push_back(r);
  };
  std::vector<size_t> order, orderAt;  // old indices of unchanged matched items, in the new order
  for (size_t i = 0; i < after.size(); ++i) {
    if (match[i] == SIZE_MAX) {
      damage(after[i].bounds);
    } else if (!after[i].same(before[match[i]])) {
      damage(after[i].bounds);
      damage(before[match[i]].bounds);
    } else {
      order.push_back(match[i]);
      orderAt.push_back(i);
    }
  }
  for (size_t j = 0; j < before.size(); ++j)
    if (!matched[j]) damage(before[j].bounds);
  std::vector<size_t> kept = longestIncreasing(order);
  std::vector<bool> inOrder(order.size(), false);
  for (size_t k : kept) inOrder[k] = true;
  for (size_t k = 0; k < order.size(); ++k)
    if (!inOrder[k]) damage(after[orderAt[k]].bounds);  // unchanged, so its old bounds are the same

  if (raw.size() > kMostChanges) return {};
  Damage d;
  d.whole = false;
  d.rects = mergeRects(std::move(raw), kMostRects);
  double covered = 0;
  for (auto& r : d.rects) covered += area(r);
  if (covered > kWholeShare * area(frame)) return {};
  return d;
}

}  // namespace rt
