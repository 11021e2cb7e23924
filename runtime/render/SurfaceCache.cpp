#include "runtime/render/SurfaceCache.h"

#include <algorithm>

#include "runtime/render/RasterPool.h"

namespace rt {

namespace {
size_t bytesOf(const CachedRaster& r) {
  return r.surface && r.surface->image ? size_t(cairo_image_surface_get_stride(r.surface->image)) *
                                             size_t(cairo_image_surface_get_height(r.surface->image))
                                       : 0;
}
}  // namespace

const CachedRaster* SurfaceCache::find(const SurfaceKey& k) {
  auto it = owners_.find(k.owner);
  if (it == owners_.end()) return nullptr;
  for (auto& e : it->second.entries) {
    if (e.content == k.content && e.frame == k.frame) {
      e.lastUsed = frame_;
      return &e.raster;
    }
  }
  return nullptr;
}

void SurfaceCache::put(const SurfaceKey& k, CachedRaster raster, std::weak_ptr<const void> life) {
  Owner& o = owners_[k.owner];
  o.mortal = !life.expired();  // a live token now: the owner can die later
  o.life = std::move(life);
  bool large = raster.surface && double(raster.surface->width) * raster.surface->height >= kLargePixels;
  std::erase_if(o.entries, [&](const Entry& e) {
    return e.content != k.content || e.frame == k.frame || (large && e.lastUsed != frame_);
  });
  if (o.entries.size() >= kFramesPerOwner) {
    auto oldest = std::min_element(o.entries.begin(), o.entries.end(),
                                   [](const Entry& a, const Entry& b) { return a.lastUsed < b.lastUsed; });
    o.entries.erase(oldest);
  }
  o.entries.push_back({k.content, k.frame, frame_, std::move(raster)});
  ++stored_;
}

void SurfaceCache::endFrame() {
  for (auto it = owners_.begin(); it != owners_.end();) {
    Owner& o = it->second;
    if (o.mortal && o.life.expired()) {
      it = owners_.erase(it);
      continue;
    }
    std::erase_if(o.entries, [&](const Entry& e) { return frame_ - e.lastUsed >= kEvictAfterFrames; });
    it = o.entries.empty() ? owners_.erase(it) : std::next(it);
  }
  size_t held = bytes();
  if (held > kMaxBytes) {
    // Oldest first, down to the cap; what this frame used stays.
    std::vector<std::pair<uint64_t, uint64_t>> byAge;  // (lastUsed, owner)
    for (auto& [id, o] : owners_)
      for (auto& e : o.entries)
        if (e.lastUsed != frame_) byAge.push_back({e.lastUsed, id});
    std::sort(byAge.begin(), byAge.end());
    for (const auto& aged : byAge) {
      if (held <= kMaxBytes) break;
      const uint64_t used = aged.first;
      auto owner = owners_.find(aged.second);
      if (owner == owners_.end()) continue;
      auto& entries = owner->second.entries;
      auto e = std::find_if(entries.begin(), entries.end(), [&](const Entry& x) { return x.lastUsed == used; });
      if (e == entries.end()) continue;
      held -= bytesOf(e->raster);
      entries.erase(e);
      if (entries.empty()) owners_.erase(owner);
    }
  }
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
