/*
 * Draws a list of cairo surfaces as textured quads through SDL, keeping the textures between
 * frames. compose clears the target, then takes each item through drawItem, which asks textureFor
 * for an up-to-date texture and submits two triangles. textureFor stamps the texture with the
 * current frame number, and evictUnused, run after the last item, frees those whose stamp has
 * grown old. Pixels stay premultiplied all the way, in textures, vertex colours and the clear
 * colour alike. readPixels has to come between compose and present.
 */
#include "runtime/render/SdlCompositor.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/log/Log.h"

namespace rt {

namespace {

// Textures hold the surface inside a transparent border this wide, so linear filtering at a quad's edge
// fades to transparent as the CPU path's sampling outside the surface does, instead of clamping.
constexpr int kBorder = 1;
constexpr double kFull = 255.0;

// Premultiplied source over destination, for colour and alpha alike.
SDL_BlendMode premultipliedBlend() {
  // The source factor is one because the colours already carry their alpha; multiplying by it
  // again would darken translucent pixels.
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// 0..1 to 0..255; NaN counts as 0.
Uint8 toByte(double v) { return v > 0 ? static_cast<Uint8>(std::lround(std::min(v, 1.0) * kFull)) : 0; }

void setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// Can this renderer draw with the premultiplied blend mode? (SDL's software renderer cannot.)
bool supportsPremultipliedBlend(SDL_Renderer* r) {
  // Support shows only when the mode is set on a texture, so a throwaway 1 x 1 one is made to try
  // it.
  SDL_Texture* probe = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
  if (!probe) return false;
  bool ok = SDL_SetTextureBlendMode(probe, premultipliedBlend()) == 0;
  SDL_DestroyTexture(probe);
  return ok;
}

// The device-pixel rectangle covering `clip`, or nothing when it covers no pixel.
bool clipRect(const Rect& clip, SDL_Rect& out) {
  // Rounded outwards, so partly covered pixels count: 10.3 to 20.6 becomes 10 to 21.
  double left = std::floor(clip.x), top = std::floor(clip.y);
  double right = std::ceil(clip.right()), bottom = std::ceil(clip.bottom());
  if (!(right > left && bottom > top)) return false;  // also rejects NaN
  // Converting a double beyond int's range is undefined, so the edges are limited first. A clip
  // lying wholly past the limit shrinks to zero width or height here and is refused by the last
  // test.
  constexpr double kLimit = 1 << 24;
  left = std::clamp(left, -kLimit, kLimit), top = std::clamp(top, -kLimit, kLimit);
  right = std::clamp(right, -kLimit, kLimit), bottom = std::clamp(bottom, -kLimit, kLimit);
  out = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
         static_cast<int>(bottom - top)};
  return out.w > 0 && out.h > 0;
}

bool finite(const Matrix& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
         std::isfinite(m.tx) && std::isfinite(m.ty);
}

}  // namespace

SDL_Renderer* SdlCompositor::createAcceleratedRenderer(SDL_Window* window, bool vsync, std::string* error) {
  static constexpr const char* kPreferred[] = {"opengl", "opengles2"};
  if (!window) {
    setError(error, "no window");
    return nullptr;
  }
  std::string tried;
  Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  // The outer loop runs over the names, so the order of kPreferred decides and not the order in
  // which SDL lists its drivers.
  for (const char* wanted : kPreferred) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
      SDL_RendererInfo info;
      if (SDL_GetRenderDriverInfo(i, &info) != 0 || std::string(info.name) != wanted) continue;
      SDL_Renderer* r = SDL_CreateRenderer(window, i, flags);
      if (!r) {
        tried += std::string(wanted) + ": " + SDL_GetError() + "; ";
        continue;
      }
      if (supportsPremultipliedBlend(r)) return r;
      tried += std::string(wanted) + ": no custom blend modes; ";
      // A window can have only one renderer, so a rejected one must go before the next is tried.
      SDL_DestroyRenderer(r);
    }
  }
  setError(error, tried.empty() ? "no OpenGL or OpenGL ES renderer is available" : tried);
  return nullptr;
}

SdlCompositor::SdlCompositor(SDL_Renderer* renderer) : renderer_(renderer), blend_(premultipliedBlend()) {}

SdlCompositor::~SdlCompositor() {
  for (auto& [key, t] : textures_) SDL_DestroyTexture(t.texture);
}

void SdlCompositor::compose(const DrawList& list, uint32_t background) {
  // Counted before drawing, so that textures used in this frame have age 0 when evictUnused looks
  // at them.
  ++frame_;
  if (!renderer_) return;
  SDL_RenderSetClipRect(renderer_, nullptr);
  // The clear colour is written as it is, so premultiply it like everything else in the target.
  double a = ((background >> 24) & 0xff) / kFull;
  // For 0x80ff0000, a is 128/255 and the colour written is red 128, green 0, blue 0, alpha 128.
  auto channel = [&](int shift) { return toByte(((background >> shift) & 0xff) / kFull * a); };
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, channel(16), channel(8), channel(0), toByte(a));
  SDL_RenderClear(renderer_);
  for (const DrawItem& item : list) drawItem(item);
  SDL_RenderSetClipRect(renderer_, nullptr);
  evictUnused();
}

void SdlCompositor::present() {
  if (renderer_) SDL_RenderPresent(renderer_);
}

cairo_surface_t* SdlCompositor::readPixels() const {
  int w = 0, h = 0;
  if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
    logWarning("SdlCompositor", "readPixels: no render output (", SDL_GetError(), ")");
    return nullptr;
  }
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(out) != CAIRO_STATUS_SUCCESS) {
    logWarning("SdlCompositor", "readPixels: cannot make a ", w, "x", h, " surface");
    cairo_surface_destroy(out);
    return nullptr;
  }
  // Cairo must finish with the pixels before they are written directly, and be told afterwards
  // (mark_dirty) that they changed.
  cairo_surface_flush(out);
  // Cairo's ARGB32 is a native-endian 32-bit word, which is SDL's ARGB8888.
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, cairo_image_surface_get_data(out),
                           cairo_image_surface_get_stride(out)) != 0) {
    logWarning("SdlCompositor", "readPixels failed: ", SDL_GetError());
    cairo_surface_destroy(out);
    return nullptr;
  }
  cairo_surface_mark_dirty(out);
  return out;
}

void SdlCompositor::drawItem(const DrawItem& item) {
  // Written as !(alpha > 0) so that a NaN alpha is skipped too.
  if (!item.surface || !(item.alpha > 0) || !finite(item.matrix) || !item.matrix.invertible()) return;
  SDL_Rect clip;
  // Tested before textureFor: an item clipped away uploads nothing and does not keep its texture
  // from ageing.
  if (item.clip && !clipRect(*item.clip, clip)) return;
  SDL_Texture* texture = textureFor(*item.surface);
  if (!texture) return;
  const Surface& s = *item.surface;
  // The products are clamped, not the factors: redMul 1.5 at alpha 0.5 gives 0.75, so red is 191
  // and alpha 128, which still brightens.
  SDL_Color colour = {toByte(item.redMul * item.alpha), toByte(item.greenMul * item.alpha),
                      toByte(item.blueMul * item.alpha), toByte(item.alpha)};
  // The whole texture, border included: surface pixels -kBorder .. size + kBorder.
  const double x0 = -kBorder, y0 = -kBorder, x1 = s.width + kBorder, y1 = s.height + kBorder;
  // For a 10 x 10 surface the quad runs from -1 to 11 and the texture is 12 x 12, so one texel
  // stays one surface pixel and surface pixel (0, 0) lands where the matrix puts it.
  const Point corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    Point p = item.matrix.apply(corners[i]);
    v[i] = {{static_cast<float>(p.x), static_cast<float>(p.y)}, colour, uv[i]};
    if (!std::isfinite(v[i].position.x) || !std::isfinite(v[i].position.y)) return;  // beyond float range
  }
  // Two triangles sharing the diagonal from corner 0 to corner 2.
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  // Set for each item, since the clip stays on the renderer: null lifts the one left by the item
  // before.
  SDL_RenderSetClipRect(renderer_, item.clip ? &clip : nullptr);
  // reported_ is looked up only after a failure, so surfaces that draw well add no entry to it.
  if (SDL_RenderGeometry(renderer_, texture, v, 4, kQuad, 6) != 0 && !reported_[s.key]) {
    reported_[s.key] = true;
    logWarning("SdlCompositor", "drawing surface ", s.key, " failed: ", SDL_GetError());
  }
}

SDL_Texture* SdlCompositor::textureFor(const Surface& s) {
  // Logs the first failure of a key and stays silent on later ones, which would otherwise repeat
  // every frame.
  auto fail = [&](const char* why) -> SDL_Texture* {
    if (!reported_[s.key]) {
      reported_[s.key] = true;
      logWarning("SdlCompositor", "surface ", s.key, " (", s.width, "x", s.height, ") skipped: ", why);
    }
    return nullptr;
  };
  if (!s.image || cairo_surface_status(s.image) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_get_type(s.image) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(s.image) != CAIRO_FORMAT_ARGB32)
    return fail("not an ARGB32 image surface");
  // The surface may be smaller than its image, and then the top left part is used; a larger one
  // would make the upload read past the pixels.
  if (s.width <= 0 || s.height <= 0 || s.width > cairo_image_surface_get_width(s.image) ||
      s.height > cairo_image_surface_get_height(s.image))
    return fail("size does not match its image");

  auto it = textures_.find(s.key);
  // A texture's size is fixed once created, so a surface of another size needs a new one, whatever
  // its version.
  if (it != textures_.end() && (it->second.width != s.width || it->second.height != s.height)) {
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
    it = textures_.end();
  }
  if (it == textures_.end()) {
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                         s.width + 2 * kBorder, s.height + 2 * kBorder);
    if (!tex) return fail(SDL_GetError());
    SDL_SetTextureBlendMode(tex, blend_);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    // The border stays transparent for the texture's life: clear it once here.
    std::vector<Uint32> zeros(static_cast<size_t>(s.width + 2 * kBorder) * (s.height + 2 * kBorder), 0);
    SDL_UpdateTexture(tex, nullptr, zeros.data(), (s.width + 2 * kBorder) * static_cast<int>(sizeof(Uint32)));
    Texture t;
    t.texture = tex;
    t.width = s.width;
    t.height = s.height;
    // The texture enters the map only after its first upload succeeds; until then it belongs to
    // this function, which has to destroy it on failure.
    if (!upload(t, s)) {
      SDL_DestroyTexture(tex);
      return fail(SDL_GetError());
    }
    it = textures_.emplace(s.key, t).first;
  } else if (it->second.version != s.version) {
    // On failure the entry keeps its old version, so the next frame tries again; the item is
    // skipped meanwhile rather than drawn with outdated pixels.
    if (!upload(it->second, s)) return fail(SDL_GetError());
  }
  it->second.lastUsed = frame_;
  return it->second.texture;
}

bool SdlCompositor::upload(Texture& t, const Surface& s) {
  // Completes pending cairo drawing, so that the pixel memory read below is current.
  cairo_surface_flush(s.image);
  // Placed inside the border, which is left untouched. The stride is the image's own, so rows of a
  // wider image are stepped over correctly.
  SDL_Rect inner = {kBorder, kBorder, s.width, s.height};
  if (SDL_UpdateTexture(t.texture, &inner, cairo_image_surface_get_data(s.image),
                        cairo_image_surface_get_stride(s.image)) != 0)
    return false;
  t.version = s.version;
  ++uploads_;
  return true;
}

void SdlCompositor::evictUnused() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // With a limit of 3, a texture last used in frame 10 survives frames 11 and 12 and is freed at
    // the end of 13.
    if (frame_ - it->second.lastUsed >= kEvictAfterFrames) {
      SDL_DestroyTexture(it->second.texture);
      // Forgetting the report along with the texture lets a key that comes back log a new failure.
      reported_.erase(it->first);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace rt
