#include "runtime/render/DrawListBuilder.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "runtime/display/DisplayContainer.h"
#include "runtime/render/Filters.h"
#include "runtime/render/FramePool.h"
#include "runtime/render/Rasterizer.h"
#include "runtime/render/SceneQuery.h"

namespace rt {

namespace {

constexpr double kMatrixSteps = 4096;        // baked linear parts are rounded to 1/4096
constexpr double kScaleStepsPerOctave = 8;   // unbaked raster scales are rounded up to 1/8 octave
constexpr double kAntialiasPad = 1;          // pixels around content for antialiased edges
constexpr double kMaxRasterPixels = 1 << 22; // larger rasters keep only their visible part
constexpr double kPartialMarginArea = 1.5;    // and a margin around it: this many times its area at most
constexpr double kAxisEpsilon = 1e-9;
constexpr double kBandPixels = 1 << 18;       // a large vector drawing is painted in bands of this many pixels
constexpr int kMostBands = 8;                 // at most, when the frame pool has threads to share them
enum RasterKind : uint64_t { kContent = 0, kGroup = 1, kKinds = 2 };

bool axisAligned(const Matrix& m) {
  return (std::abs(m.b) < kAxisEpsilon && std::abs(m.c) < kAxisEpsilon) ||
         (std::abs(m.a) < kAxisEpsilon && std::abs(m.d) < kAxisEpsilon);
}

bool hasEraseChild(const DisplayObject& o) {
  auto c = dynamic_cast<const DisplayContainer*>(&o);
  if (!c) return false;
  for (auto& k : c->children())
    if (k->visible() && k->blendMode() == BlendMode::Erase) return true;
  return false;
}

bool isUnder(const DisplayObject& o, const DisplayObject* root) {
  for (const DisplayObject* p = &o; p; p = p->parent())
    if (p == root) return true;
  return false;
}

double quantiseScale(double s) { return std::exp2(std::ceil(std::log2(s) * kScaleStepsPerOctave) / kScaleStepsPerOctave); }
double quantiseEntry(double v) { return std::round(v * kMatrixSteps) / kMatrixSteps; }

void setMatrix(cairo_t* cr, const Matrix& m) {
  cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
  cairo_set_matrix(cr, &cm);
}

}  // namespace

bool needsGroup(const DisplayObject& o, const Matrix& m) {
  return o.mask() || o.blendMode() != BlendMode::Normal || o.colorTransform().hasOffsets() || !o.filters().empty() ||
         o.cacheAsBitmap() || (o.scrollRect() && !axisAligned(m)) || hasEraseChild(o);
}

// Where items go: a draw list, or straight into a group's surface.
class DrawListBuilder::Sink {
 public:
  virtual ~Sink() = default;
  virtual void add(DrawItem item, bool erase) = 0;
};

class DrawListBuilder::ListSink : public Sink {
 public:
  explicit ListSink(DrawList& list) : list_(list) {}
  void add(DrawItem item, bool erase) override {
    if (!erase) list_.push_back(std::move(item));  // nothing beneath to erase outside a group
  }

 private:
  DrawList& list_;
};

// Items of a group, composed into its surface once the rasters they show are painted.
class DrawListBuilder::GroupSink : public Sink {
 public:
  explicit GroupSink(std::vector<std::pair<DrawItem, bool>>& items) : items_(items) {}
  void add(DrawItem item, bool erase) override { items_.emplace_back(std::move(item), erase); }

 private:
  std::vector<std::pair<DrawItem, bool>>& items_;
};

DrawListBuilder::DrawListBuilder(SurfaceCache& cache, CairoCompositor& compositor, Options options)
    : cache_(cache), compositor_(compositor), options_(options) {}

DrawList DrawListBuilder::build(const DisplayObject& root, const Matrix& rootToDevice, const Rect& viewport,
                                CoverAhead* ahead) {
  DrawList list;
  ahead_ = ahead;
  list_ = &list;
  rasterised_.clear();
  rasterisedPixels_ = 0;
  aheadLeft_ = false;
  standIns_ = 0;
  movingPlaced_ = 0;
  root_ = &root;
  rootToSpace_ = rootToDevice;
  viewport_ = viewport;
  ListSink sink(list);
  treeIds_.reset();
  emitObject(root, rootToDevice, {}, std::nullopt, sink, true);
  paintPending(list);
  cache_.endFrame();
  lastLinear_.swap(linear_);
  linear_.clear();
  lastDrawn_.swap(drawn_);
  drawn_.clear();
  std::erase_if(bounds_, [this](const auto& e) { return !lastLinear_.count(e.first); });
  root_ = nullptr;
  ahead_ = nullptr;
  list_ = nullptr;
  return list;
}

DrawListBuilder::Placement DrawListBuilder::scaledPlacement(const Matrix& m) const {
  Placement p;
  Point s = axisScales(m);
  p.toRaster = Matrix::scaling(quantiseScale(s.x), quantiseScale(s.y));
  p.rasterToSpace = m * p.toRaster.inverted();
  p.frameKey = Hasher().add(p.toRaster.a).add(p.toRaster.d).value();
  return p;
}

std::optional<DrawListBuilder::Placement> DrawListBuilder::place(const DisplayObject& o, const Matrix& m,
                                                                 const Rect* bounds) {
  if (!m.invertible()) return std::nullopt;
  if (!options_.bakeTransforms) return scaledPlacement(m);
  Matrix linear{quantiseEntry(m.a), quantiseEntry(m.b), quantiseEntry(m.c), quantiseEntry(m.d), 0, 0};
  if (!linear.invertible()) return std::nullopt;
  uint64_t content = bounds ? o.contentVersion() : 0;
  linear_[o.id()] = {linear, content};
  auto last = lastLinear_.find(o.id());
  bool moving = last != lastLinear_.end() && !(last->second.linear == linear);
  // Cairo draws a bitmap turned through its smoothing filter at about ten times the cost of composing an
  // upright raster turned (9 ms for a card's video frame), and a video's frame is replaced next frame
  // anyway: content redrawn while turned is held upright, and so is a bitmap in its first frame (the frame
  // of a page change), to be drawn exactly in a later frame if it holds.
  bool seen = last != lastLinear_.end();
  bool redrawn = seen && last->second.content != content;
  bool redrawnTurned = bounds && !axisAligned(m) && (redrawn || (!seen && paintsPixels(o)));
  if (moving || redrawnTurned) {
    Placement turning = scaledPlacement(m);
    // Content too large to hold whole keeps only its visible part, which turning keeps changing: it is
    // drawn again at its exact transform instead, which costs about what composing it turned would.
    Rect held = bounds ? turning.toRaster.apply(*bounds) : Rect{};
    if (axisAligned(m) || held.width * held.height <= kMaxRasterPixels) {
      ++movingPlaced_;
      return turning;
    }
  }
  Placement p;
  p.toRaster = linear;
  p.rasterToSpace = Matrix::translation(std::round(m.tx), std::round(m.ty));
  p.frameKey = Hasher().add(linear).value();
  return p;
}

std::optional<Rect> DrawListBuilder::rasterPixels(const Rect& bounds, const Placement& p, bool& partial,
                                                  const std::optional<Rect>& clip) const {
  if (bounds.empty()) return std::nullopt;
  return rasterSpacePixels(p.toRaster.apply(bounds), p, partial, clip);
}

std::optional<Rect> DrawListBuilder::rasterSpacePixels(const Rect& rasterBounds, const Placement& p, bool& partial,
                                                       const std::optional<Rect>& clip) const {
  if (rasterBounds.empty()) return std::nullopt;
  Rect px = pixelBounds(rasterBounds, kAntialiasPad);
  Rect visible = pixelBounds(p.rasterToSpace.inverted().apply(viewport_), kAntialiasPad);
  if (!axisAligned(p.rasterToSpace)) {
    // Turning content turns about its origin, raster point (0, 0): keep what any of its angles shows.
    Matrix back = p.rasterToSpace.inverted();
    double r = 0;
    for (Point c : {Point{viewport_.x, viewport_.y}, Point{viewport_.right(), viewport_.y},
                    Point{viewport_.x, viewport_.bottom()}, Point{viewport_.right(), viewport_.bottom()}}) {
      Point q = back.apply(c);
      r = std::max(r, std::hypot(q.x, q.y));
    }
    visible = pixelBounds(Rect{-r, -r, 2 * r, 2 * r}, kAntialiasPad);
  }
  if (px.intersect(visible).empty()) return std::nullopt;
  partial = px.width * px.height > kMaxRasterPixels;
  if (!partial) return px;
  if (clip && axisAligned(p.rasterToSpace)) {
    // Under an upright clip only what the clip shows is ever seen: a clipped page sliding in keeps one raster.
    Rect clipped = px.intersect(pixelBounds(p.rasterToSpace.inverted().apply(*clip), kAntialiasPad));
    if (clipped.empty()) return std::nullopt;
    if (clipped.width * clipped.height <= kMaxRasterPixels) return clipped;
  }
  if (axisAligned(p.rasterToSpace)) {
    // Content sliding in or out (a page coming in) keeps the raster of its visible part for a few frames
    // when a margin around that part is held too, instead of being drawn again at every frame.
    double area = std::min(kMaxRasterPixels, kPartialMarginArea * visible.width * visible.height);
    double sides = visible.width + visible.height;
    double margin = visible.width * visible.height >= area
                        ? 0
                        : std::floor((std::sqrt(sides * sides - 4 * (visible.width * visible.height - area)) - sides) / 4);
    visible = {visible.x - margin, visible.y - margin, visible.width + 2 * margin, visible.height + 2 * margin};
  }
  return px.intersect(visible);
}

const CachedRaster* DrawListBuilder::findValid(const SurfaceKey& key, const Placement& p,
                                               const std::optional<Rect>& clip) {
  const CachedRaster* r = cache_.find(key);
  if (!r || !r->partial) return r;
  // A partial raster serves only while the visible part stays inside what it holds.
  Rect shown = clip ? viewport_.intersect(*clip) : viewport_;
  if (shown.empty()) return r;  // nothing of it shows: emitItem leaves it out
  Rect visible = p.rasterToSpace.inverted().apply(shown);
  if (!r->whole.empty()) visible = visible.intersect(r->whole);  // where there is no content, nothing is missing
  Rect held{r->origin.x, r->origin.y, double(r->surface->width), double(r->surface->height)};
  return visible.intersect(held) == visible ? r : nullptr;
}

const Rect& DrawListBuilder::contentBounds(const DisplayObject& o) {
  // Measuring strokes costs about as much as drawing them; measure once per content version.
  auto& m = bounds_[o.id()];
  if (m.version != o.contentVersion() + 1) m = {o.contentVersion() + 1, o.contentBounds()};
  return m.bounds;
}

void DrawListBuilder::emitItem(const CachedRaster& r, const Placement& p, const Tint& tint,
                               const std::optional<Rect>& clip, Sink& sink, bool erase) {
  if (r.surface->blank && !erase) return;  // a hit area's transparent fill: nothing to draw
  DrawItem item;
  item.surface = r.surface;
  item.matrix = p.rasterToSpace * Matrix::translation(r.origin.x, r.origin.y);
  Rect where = item.matrix.apply(Rect{0, 0, double(r.surface->width), double(r.surface->height)});
  if (where.intersect(viewport_).empty() || (clip && where.intersect(*clip).empty())) return;
  // A top-level item under a cover drawn above it is not on show: its raster may go when room is needed.
  if (ahead_ && groupDepth_ == 0) {
    Rect shown = where.intersect(viewport_);
    if (clip) shown = shown.intersect(*clip);
    if (ahead_->covered(shown, *list_, [this](uint64_t key) { return inTree(key); }, r.surface->key))
      cache_.covered(r.surface->key);
  }
  item.alpha = tint.alpha;
  item.redMul = tint.red, item.greenMul = tint.green, item.blueMul = tint.blue;
  item.clip = clip;
  sink.add(std::move(item), erase);
}

void DrawListBuilder::emitObject(const DisplayObject& o, const Matrix& parent, Tint tint, std::optional<Rect> clip,
                                 Sink& sink, bool interior) {
  Matrix m = parent;
  if (!interior) {
    if (!o.visible() || o.isMask()) return;
    m = parent * o.matrix();
    const ColorTransform& ct = o.colorTransform();
    if (tint.alpha * o.alpha() * ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0) return;
    if (needsGroup(o, m)) return emitGroup(o, m, tint, clip, sink);
    tint.alpha *= o.alpha() * ct.alphaMultiplier;
    tint.red *= ct.redMultiplier, tint.green *= ct.greenMultiplier, tint.blue *= ct.blueMultiplier;
    if (auto& sr = o.scrollRect()) {
      Rect r = m.apply(*sr);
      clip = clip ? clip->intersect(r) : r;
    }
    if (clip && clip->empty()) return;
  }
  if (hasOwnContent(o)) emitLeaf(o, m, tint, clip, sink);
  if (auto c = dynamic_cast<const DisplayContainer*>(&o)) {
    auto kids = c->children();  // a copy: drawing never edits the tree, but keep the walk safe
    for (auto& k : kids) emitObject(*k, m, tint, clip, sink, false);
  }
}

bool DrawListBuilder::standIn(const Matrix& m, Placement& p, SurfaceKey& key,
                              const std::function<uint64_t(const Placement&)>& look) {
  if (!options_.bakeTransforms || rasterisedPixels_ < kSettlePixelsPerFrame) return false;
  auto take = [&](const Placement& at) {
    if (at.frameKey == p.frameKey) return false;
    SurfaceKey k{key.owner, look(at), at.frameKey};
    if (!findValid(k, at)) return false;
    p = at;
    key = k;
    ++standIns_;
    return true;
  };
  if (take(scaledPlacement(m))) return true;
  auto last = lastDrawn_.find(key.owner);
  if (last == lastDrawn_.end() || !last->second.toRaster.invertible()) return false;
  Placement before;
  before.toRaster = last->second.toRaster;
  before.rasterToSpace = m * before.toRaster.inverted();
  before.frameKey = last->second.frameKey;
  Point s = axisScales(before.rasterToSpace);
  auto within = [](double v) { return v >= kStandInScales[0] && v <= kStandInScales[1]; };
  return within(s.x) && within(s.y) && take(before);
}

std::shared_ptr<Surface> DrawListBuilder::rasterise(const DisplayObject& o, const Matrix& toRaster,
                                                    const Rect& pixels, uint64_t key) {
  auto s = prepareContent(o, pixels, key);
  if (s) pending_.push_back({&o, toRaster, pixels, s});
  return s;
}

void DrawListBuilder::paintPending(DrawList& list) {
  if (pending_.empty() && groups_.empty()) return;
  FramePool& pool = FramePool::instance();
  // A job paints one raster, or one band of rows of a large vector drawing when several threads share the
  // work; rasters reading the same picture file share one job, as its SVG handle must not be drawn from on
  // two threads at once. The largest jobs go first, so they start early.
  struct Part {
    size_t pending;
    int top = 0, bottom = -1;  // rows of a band; bottom < 0: the whole raster
    size_t band = 0;           // a band's raster among the banded ones
  };
  struct Job {
    double pixels = 0;
    std::vector<Part> parts;
    Surface* group = nullptr;  // or a group's surface to map, which costs about what painting it does
  };
  std::vector<Job> jobs;
  std::vector<size_t> banded;
  std::vector<RowCoverage> rows;  // of each banded raster
  std::unordered_map<const void*, size_t> jobOfSource;
  for (size_t i = 0; i < pending_.size(); ++i) {
    const Pending& p = pending_[i];
    double px = p.pixels.width * p.pixels.height;
    int bands = std::min(kMostBands, int(px / kBandPixels));
    if (pool.threads() > 1 && bands > 1 && paintsInBands(*p.object)) {
      int h = p.surface->height;
      for (int b = 0; b < bands; ++b)
        jobs.push_back({px / bands, {{i, h * b / bands, h * (b + 1) / bands, banded.size()}}});
      banded.push_back(i);
      rows.push_back({std::vector<uint8_t>(size_t(h)), std::vector<int>(size_t(h)), std::vector<int>(size_t(h))});
      continue;
    }
    const void* source = sharedSource(*p.object);
    auto [at, fresh] = jobOfSource.try_emplace(source, jobs.size());
    if (source && !fresh) {
      jobs[at->second].pixels += px;
      jobs[at->second].parts.push_back({i});
    } else {
      jobs.push_back({px, {{i}}});
    }
  }
  // The groups' pages are mapped while the threads are at hand, each in its place by size: as the last jobs
  // they kept the run waiting (2 ms for a video card's).
  for (const PendingGroup& g : groups_)
    for (Surface* page : {g.surface.get(), g.coverage.get()})
      if (page) jobs.push_back({double(page->width) * page->height, {}, page});
  std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.pixels > b.pixels; });
  pool.run(int(jobs.size()), [&](int j) {
    if (Surface* page = jobs[size_t(j)].group) return prefaultRows(*page, 0, page->height);
    for (const Part& part : jobs[size_t(j)].parts) {
      Pending& p = pending_[part.pending];
      prefaultRows(*p.surface, part.top, part.bottom < 0 ? p.surface->height : part.bottom);
      if (part.bottom < 0) paintContent(*p.surface, *p.object, p.toRaster, p.pixels);
      else paintContentRows(*p.surface, *p.object, p.toRaster, p.pixels, part.top, part.bottom, rows[part.band]);
    }
  });
  for (size_t b = 0; b < banded.size(); ++b) finishBands(*pending_[banded[b]].surface, rows[b]);
  for (const PendingGroup& g : groups_) paintGroup(g);
  // emitItem leaves out blank rasters; those found blank only now leave the list here.
  std::unordered_set<const Surface*> blank;
  for (const Pending& p : pending_)
    if (p.surface->blank) blank.insert(p.surface.get());
  for (const PendingGroup& g : groups_)
    if (g.surface->blank) blank.insert(g.surface.get());
  pending_.clear();
  groups_.clear();
  if (blank.empty()) return;
  std::vector<size_t> removed;
  for (size_t i = 0; i < list.size(); ++i)
    if (blank.count(list[i].surface.get())) removed.push_back(i);
  std::erase_if(list, [&](const DrawItem& item) { return blank.count(item.surface.get()) > 0; });
  if (ahead_) ahead_->itemsRemoved(removed);
}

void DrawListBuilder::noteRaster(const DisplayObject& o, const Surface& s) {
  rasterised_.push_back(o.id());
  rasterisedPixels_ += double(s.width) * s.height;
}

bool DrawListBuilder::mayWait(const Placement& p, const Rect& px, uint64_t owner) {
  if (!ahead_ || groupDepth_ > 0) return false;
  Rect where = (p.rasterToSpace * Matrix::translation(px.x, px.y)).apply(Rect{0, 0, px.width, px.height});
  Rect shown = where.intersect(viewport_);
  auto present = [this](uint64_t key) { return inTree(key); };
  // Content resting under a page that leaves in this frame stays left out while the page that comes hides
  // it (confirm() checks that on the frame's own list), instead of all of it being rasterised at the swap.
  const bool stillResting = cache_.resting(owner) && ahead_->covered(shown, *list_, {}, owner);
  if (!stillResting && !ahead_->covered(shown, *list_, present, owner)) return false;  // on show: drawn now
  constexpr double kBytesPerPixel = 4;
  return ahead_->wait(shown, px.width * px.height, *list_, stillResting ? std::function<bool(uint64_t)>{} : present,
                      owner, cache_.roomFor(owner, size_t(px.width * px.height * kBytesPerPixel)));
}

bool DrawListBuilder::inTree(uint64_t key) {
  if (!treeIds_) {
    treeIds_.emplace();
    std::vector<const DisplayObject*> open{root_};
    while (!open.empty()) {
      const DisplayObject* o = open.back();
      open.pop_back();
      treeIds_->insert(o->id());
      if (auto c = dynamic_cast<const DisplayContainer*>(o))
        for (auto& k : c->children())
          if (k->visible()) open.push_back(k.get());
    }
  }
  return treeIds_->count(key / kKinds) > 0;
}

void DrawListBuilder::rasteriseAhead(const DisplayObject& o, const Placement& p, const SurfaceKey& key) {
  if (!ahead_ || groupDepth_ > 0) return;
  bool asked = false;
  for (const DisplayObject* a = &o; a && !asked; a = a->parent()) asked = a->rasterAhead();
  if (!asked) return;
  if (rasterisedPixels_ >= CoverAhead::kAheadPixelsPerFrame) {
    aheadLeft_ = true;
    return;
  }
  const Rect whole = pixelBounds(p.toRaster.apply(contentBounds(o)), kAntialiasPad);
  if (whole.empty() || whole.width * whole.height > kMaxRasterPixels) return;  // only what is held whole
  // Content beside the screen (a curtain's panel waiting to slide in) is held only in the rows the screen
  // shows, content above or below it only in the columns: the rest is never seen while it slides in.
  Rect px = whole;
  if (axisAligned(p.rasterToSpace)) {
    Rect visible = pixelBounds(p.rasterToSpace.inverted().apply(viewport_), kAntialiasPad);
    bool rows = whole.y < visible.bottom() && visible.y < whole.bottom();
    bool columns = whole.x < visible.right() && visible.x < whole.right();
    if (rows && !columns) px = whole.intersect({whole.x, visible.y, whole.width, visible.height});
    if (columns && !rows) px = whole.intersect({visible.x, whole.y, visible.width, whole.height});
  }
  const bool partial = !(px == whole);
  auto surface = rasterise(o, p.toRaster, px, key.owner);
  if (!surface) return;
  cache_.put(key, CachedRaster{surface, {px.x, px.y}, partial, partial ? whole : Rect{}}, o.lifeToken());
  noteRaster(o, *surface);
}

void DrawListBuilder::emitLeaf(const DisplayObject& o, const Matrix& m, const Tint& tint,
                               const std::optional<Rect>& clip, Sink& sink) {
  auto p = place(o, m, &contentBounds(o));
  if (!p) return;
  SurfaceKey key{o.id() * kKinds + kContent, o.contentVersion(), p->frameKey};
  const CachedRaster* hit = findValid(key, *p, clip);
  if (!hit && standIn(m, *p, key, [&](const Placement&) { return o.contentVersion(); }))
    hit = findValid(key, *p, clip);
  drawn_[key.owner] = {p->frameKey, p->toRaster};
  if (hit) return emitItem(*hit, *p, tint, clip, sink, false);
  bool partial = false;
  auto px = rasterPixels(contentBounds(o), *p, partial, clip);
  if (!px) return rasteriseAhead(o, *p, key);
  if (mayWait(*p, *px, key.owner)) return;
  auto surface = rasterise(o, p->toRaster, *px, key.owner);
  if (!surface) return;
  CachedRaster r{surface, {px->x, px->y}, partial};
  cache_.put(key, r, o.lifeToken());
  noteRaster(o, *surface);
  emitItem(r, *p, tint, clip, sink, false);
}

Matrix DrawListBuilder::maskToSpace(const DisplayObject& masked, const Matrix& m) const {
  const DisplayObject& mask = *masked.mask();
  if (isUnder(mask, root_)) return rootToSpace_ * mask.transformTo(root_);
  // A mask outside the drawn tree sits in the masked object's parent space.
  return m * masked.matrix().inverted() * mask.matrix();
}

void DrawListBuilder::emitGroup(const DisplayObject& o, const Matrix& m, const Tint& tint,
                                const std::optional<Rect>& clip, Sink& sink) {
  auto p = place(o, m);
  if (!p) return;
  Matrix maskM;
  uint64_t signature = subtreeSignature(o);
  if (o.mask()) maskM = maskToSpace(o, m);
  // What the group looks like at a placement: its subtree, and its mask's place relative to its raster.
  auto keyAt = [&](const Placement& at) {
    Hasher look;
    look.add(signature);
    if (o.mask()) look.add(at.rasterToSpace.inverted() * maskM);
    return SurfaceKey{o.id() * kKinds + kGroup, look.value(), at.frameKey};
  };
  SurfaceKey key = keyAt(*p);
  std::optional<CachedRaster> fresh;
  const CachedRaster* r = findValid(key, *p);
  if (!r && standIn(m, *p, key, [&](const Placement& at) { return keyAt(at).content; })) r = findValid(key, *p);
  drawn_[key.owner] = {p->frameKey, p->toRaster};
  if (!r) {
    fresh = rasteriseGroup(o, m, *p, maskM);
    if (!fresh) return;
    cache_.put(key, *fresh, o.lifeToken());
    noteRaster(o, *fresh->surface);
    r = &*fresh;
  }
  const ColorTransform& ct = o.colorTransform();
  Tint t = tint;
  t.alpha *= o.alpha();
  if (!ct.hasOffsets()) {  // else the whole colour transform is in the pixels
    t.alpha *= ct.alphaMultiplier;
    t.red *= ct.redMultiplier, t.green *= ct.greenMultiplier, t.blue *= ct.blueMultiplier;
  }
  emitItem(*r, *p, t, clip, sink, o.blendMode() == BlendMode::Erase);
}

std::optional<CachedRaster> DrawListBuilder::rasteriseGroup(const DisplayObject& o, const Matrix& m,
                                                            const Placement& p, const Matrix& maskM) {
  // Raster-space bounds: the subtree, widened by this object's filters, cut by its scroll rectangle.
  Rect b = subtreeBounds(o, p.toRaster);
  Point s = axisScales(p.toRaster);
  Point margin = filterMargin(o);
  double grow = std::max(s.x, s.y);
  b = {b.x - margin.x * grow, b.y - margin.y * grow, b.width + 2 * margin.x * grow, b.height + 2 * margin.y * grow};
  if (auto& sr = o.scrollRect()) b = b.intersect(p.toRaster.apply(*sr));
  bool partial = false;
  auto px = rasterSpacePixels(b, p, partial);  // b is in raster space already
  if (!px || mayWait(p, *px, o.id() * kKinds + kGroup)) return std::nullopt;
  auto surface = newSurface(int(px->width), int(px->height), o.id() * kKinds + kGroup);
  if (!surface) return std::nullopt;

  Matrix toSurface = Matrix::translation(-px->x, -px->y) * p.toRaster;
  Matrix spaceToSurface = Matrix::translation(-px->x, -px->y) * p.rasterToSpace.inverted();
  // The interior is drawn into the group's own pixel space.
  Matrix savedRoot = rootToSpace_;
  Rect savedViewport = viewport_;
  rootToSpace_ = spaceToSurface * rootToSpace_;
  viewport_ = {0, 0, px->width, px->height};

  PendingGroup g{&o, surface, nullptr, toSurface, grow, {}, {}};
  GroupSink sink(g.items);
  ++groupDepth_;
  emitObject(o, toSurface, {}, std::nullopt, sink, true);
  if (auto& mask = o.mask()) {
    g.coverage = newSurface(surface->width, surface->height, 0);
    if (g.coverage) {
      GroupSink maskSink(g.maskItems);
      emitObject(*mask, spaceToSurface * maskM, {}, std::nullopt, maskSink, true);
    }
  }
  --groupDepth_;
  rootToSpace_ = savedRoot;
  viewport_ = savedViewport;
  groups_.push_back(std::move(g));
  return CachedRaster{surface, {px->x, px->y}, partial};
}

void DrawListBuilder::paintGroup(const PendingGroup& g) {
  // What emitItem leaves out of a list, a group leaves out too: rasters that proved blank, unless erasing.
  auto compose = [this](const std::vector<std::pair<DrawItem, bool>>& items, cairo_t* cr) {
    for (const auto& [item, erase] : items)
      if (erase || !item.surface->blank) compositor_.composeItem(item, cr, erase);
  };
  const DisplayObject& o = *g.object;
  cairo_t* cr = cairo_create(g.surface->image);
  if (auto& sr = o.scrollRect()) {
    setMatrix(cr, g.toSurface);
    cairo_rectangle(cr, sr->x, sr->y, sr->width, sr->height);
    cairo_identity_matrix(cr);
    cairo_clip(cr);
  }
  compose(g.items, cr);
  cairo_destroy(cr);
  if (g.coverage) {
    cairo_t* mc = cairo_create(g.coverage->image);
    compose(g.maskItems, mc);
    cairo_destroy(mc);
    cairo_t* c = cairo_create(g.surface->image);
    cairo_set_operator(c, CAIRO_OPERATOR_DEST_IN);
    cairo_set_source_surface(c, g.coverage->image, 0, 0);
    cairo_paint(c);
    cairo_destroy(c);
  }
  cairo_surface_flush(g.surface->image);
  for (const Filter& f : o.filters()) applyFilter(g.surface->image, f, f.blurX * g.grow, f.blurY * g.grow);
  if (o.colorTransform().hasOffsets()) applyColorTransform(g.surface->image, o.colorTransform());
  measureCoverage(*g.surface);
}

}  // namespace rt
