/*
 * Keeps rendered rasters across frames by stamping uses and showings with a frame counter, then
 * trims them once per frame. find() and put() mark both the raster and its owner with the current
 * frame; covered() afterwards takes back only the owner's mark, which is how endFrame() tells
 * hidden rasters from visible ones. The counter advances at the end of endFrame(), so all calls
 * for a frame must come before it.
 */
#include "runtime/render/SurfaceCache.h"

#include <algorithm>
#include <tuple>

#include "runtime/render/RasterPool.h"

namespace rt {

namespace {
size_t bytesOf(const CachedRaster& r) {
  return r.surface && r.surface->image ? size_t(cairo_image_surface_get_stride(r.surface->image)) *
                                             size_t(cairo_image_surface_get_height(r.surface->image))
                                       : 0;
}
}  // namespace

// A second call in the same frame must change nothing: it would copy the current frame into
// shownBefore, and covered() could no longer restore the earlier showing.
void SurfaceCache::markShown(Owner& o) {
  if (o.lastShown == frame_) return;
  o.shownBefore = o.lastShown;
  o.lastShown = frame_;
}

// kNever is tested first because adding 1 to it wraps to 0, which would pass as recent in frame 0.
bool SurfaceCache::shownLately(const Owner& o) const { return o.lastShown != kNever && o.lastShown + 1 >= frame_; }

// The result points into the owner's entry vector, so a later put() for that owner or an
// endFrame() can invalidate it.
const CachedRaster* SurfaceCache::find(const SurfaceKey& k) {
  auto it = owners_.find(k.owner);
  if (it == owners_.end()) return nullptr;
  for (auto& e : it->second.entries) {
    if (e.content == k.content && e.frame == k.frame) {
      e.lastUsed = frame_;
      markShown(it->second);
      return &e.raster;
    }
  }
  return nullptr;
}

void SurfaceCache::put(const SurfaceKey& k, CachedRaster raster, std::weak_ptr<const void> life) {
  Owner& o = owners_[k.owner];
  o.mortal = !life.expired();  // a live token now: the owner can die later
  o.life = std::move(life);
  // 1024 by 1024 pixels is exactly the limit and counts as large.
  bool large = raster.surface && double(raster.surface->width) * raster.surface->height >= kLargePixels;
  // Removing the same transform here keeps frame keys unique within an owner, which endFrame()
  // relies on to find entries again.
  std::erase_if(o.entries, [&](const Entry& e) {
    return e.content != k.content || e.frame == k.frame || (large && e.lastUsed != frame_);
  });
  if (o.entries.size() >= kFramesPerOwner) {
    auto oldest = std::min_element(o.entries.begin(), o.entries.end(),
                                   [](const Entry& a, const Entry& b) { return a.lastUsed < b.lastUsed; });
    o.entries.erase(oldest);
  }
  o.entries.push_back({k.content, k.frame, frame_, std::move(raster)});
  markShown(o);
  ++stored_;
}

void SurfaceCache::covered(uint64_t owner) {
  auto it = owners_.find(owner);
  if (it != owners_.end() && it->second.lastShown == frame_) it->second.lastShown = it->second.shownBefore;
}

bool SurfaceCache::roomFor(uint64_t owner, size_t bytes) const {
  auto self = owners_.find(owner);
  const uint64_t shown = self == owners_.end() ? kNever : self->second.lastShown;
  // After a drop at the end of frame 100, frames 101 to 160 refuse and 161 may accept.
  if (shown != kNever && droppedCovered_ != kNever && frame_ - droppedCovered_ <= kCalmFrames) return false;
  size_t held = bytes;
  for (auto& [id, o] : owners_) {
    // If this owner last showed in frame 40 and it is now frame 100, a covered owner last shown in
    // 70 counts against the room and one from 30 does not. An owner never shown compares as
    // newest.
    if (id == owner || (!shownLately(o) && o.lastShown < shown)) continue;
    for (auto& e : o.entries)
      if (e.lastUsed + 1 >= frame_) held += bytesOf(e.raster);
  }
  return held <= kMaxBytes;
}

// Relies on endFrame() keeping living owners with no entries. Rasters that went through age leave
// the same state as those dropped for room.
bool SurfaceCache::resting(uint64_t owner) const {
  auto it = owners_.find(owner);
  return it != owners_.end() && it->second.entries.empty() && it->second.lastShown != kNever;
}

void SurfaceCache::endFrame() {
  for (auto it = owners_.begin(); it != owners_.end();) {
    Owner& o = it->second;
    if (o.mortal && o.life.expired()) {
      it = owners_.erase(it);
      continue;
    }
    std::erase_if(o.entries, [&](const Entry& e) { return frame_ - e.lastUsed >= kEvictAfterFrames; });
    it = o.entries.empty() && !o.mortal ? owners_.erase(it) : std::next(it);
  }
  size_t held = bytes();
  if (held > kMaxBytes) {
    // Not shown in this frame, down to the cap: the unused first (longest unused first), then the covered
    // (shown longest ago first).
    std::vector<std::tuple<bool, uint64_t, uint64_t, uint64_t>> order;  // (used, age key, owner, frame key)
    // Only keys are collected, since erasing an entry shifts the others in its vector. False sorts
    // before true, so unused rasters go first; a covered owner never shown has the largest age key
    // and goes last.
    for (auto& [id, o] : owners_) {
      for (auto& e : o.entries) {
        bool used = e.lastUsed == frame_;
        if (used && o.lastShown == frame_) continue;
        order.emplace_back(used, used ? o.lastShown : e.lastUsed, id, e.frame);
      }
    }
    std::sort(order.begin(), order.end());
    for (const auto& [used, age, id, frameKey] : order) {
      if (held <= kMaxBytes) break;
      auto& entries = owners_[id].entries;
      auto e = std::find_if(entries.begin(), entries.end(), [key = frameKey](const Entry& x) { return x.frame == key; });
      if (e == entries.end()) continue;
      held -= bytesOf(e->raster);
      entries.erase(e);
      if (used) droppedCovered_ = frame_;
    }
  }
  // Owners that live on without rasters are kept only a while after they last showed.
  std::erase_if(owners_, [&](const auto& kv) {
    const Owner& o = kv.second;
    return o.entries.empty() && (o.lastShown == kNever || frame_ - o.lastShown >= kForgetAfterFrames);
  });
  // Advanced last, so every age above and droppedCovered_ refer to the frame that just ended.
  ++frame_;
  RasterPool::instance().endFrame();
}

size_t SurfaceCache::bytes() const {
  size_t n = 0;
  for (auto& [id, o] : owners_)
    for (auto& e : o.entries) n += bytesOf(e.raster);
  return n;
}

size_t SurfaceCache::size() const {
  size_t n = 0;
  for (auto& [id, o] : owners_) n += o.entries.size();
  return n;
}

}  // namespace rt
