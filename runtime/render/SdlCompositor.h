#pragma once
#include <SDL.h>
#include <cairo.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "runtime/render/DrawList.h"

namespace rt {

// Composes draw lists on the GPU through an SDL renderer (not owned; it must outlive the compositor).
//
// Each surface key keeps one texture, uploaded again only when the surface's version (or size) changes;
// textures of keys unused for kEvictAfterFrames frames are freed. Items are drawn in order as textured
// quads with premultiplied-alpha blending; vertex colour (mulR*alpha, mulG*alpha, mulB*alpha, alpha)
// applies the item's alpha and colour multipliers (clamped to 0..1). Textures carry a one-pixel
// transparent border so transformed edges are filtered like the CPU compositor's, and both give the same
// picture up to rounding. Items with no surface, a surface that is not ARGB32, a singular matrix or an
// empty clip are skipped (bad surfaces are reported once per key).
class SdlCompositor {
 public:
  static constexpr int kEvictAfterFrames = 3;

  // An accelerated renderer (OpenGL, else OpenGL ES 2) for `window` that supports the premultiplied blend
  // mode; null when there is none (`error` then says why), and the caller takes the CPU path.
  static SDL_Renderer* createAcceleratedRenderer(SDL_Window* window, bool vsync, std::string* error = nullptr);

  explicit SdlCompositor(SDL_Renderer* renderer);
  ~SdlCompositor();
  SdlCompositor(const SdlCompositor&) = delete;
  SdlCompositor& operator=(const SdlCompositor&) = delete;

  // Clears the render target to `background` (0xAARRGGBB, not premultiplied) and draws the list on it.
  void compose(const DrawList& list, uint32_t background = kOpaqueBlack);
  // Shows what was composed.
  void present();
  // The composed picture (call before present) as a new premultiplied ARGB32 surface the caller destroys;
  // null when the renderer cannot read back (reported).
  cairo_surface_t* readPixels() const;

  int textureCount() const { return static_cast<int>(textures_.size()); }
  // How many texture uploads happened since construction (for tests and statistics).
  uint64_t uploadCount() const { return uploads_; }

  static constexpr uint32_t kOpaqueBlack = 0xff000000;

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t version = 0;
    uint64_t lastUsed = 0;
  };
  // The texture for the item's surface, created or uploaded as needed; null on failure.
  SDL_Texture* textureFor(const Surface& surface);
  bool upload(Texture& t, const Surface& surface);
  void drawItem(const DrawItem& item);
  void evictUnused();

  SDL_Renderer* renderer_;
  SDL_BlendMode blend_;
  std::unordered_map<uint64_t, Texture> textures_;
  std::unordered_map<uint64_t, bool> reported_;
  uint64_t frame_ = 0;
  uint64_t uploads_ = 0;
};

}  // namespace rt
