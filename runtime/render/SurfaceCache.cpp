#include "runtime/render/SurfaceCache.h"

#include <algorithm>

namespace rt {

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
  std::erase_if(o.entries, [&](const Entry& e) { return e.content != k.content || e.frame == k.frame; });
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
  ++frame_;
}

size_t SurfaceCache::size() const {
  size_t n = 0;
  for (auto& [id, o] : owners_) n += o.entries.size();
  return n;
}

}  // namespace rt
