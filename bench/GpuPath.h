#pragma once
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "runtime/display/DisplayObject.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/SdlCompositor.h"

// The GPU path of a bench: a hidden window (SDL's offscreen driver where there is no display), an
// accelerated SDL renderer and a compositor on it, with a draw-list builder that leaves transforms to the
// GPU. Torn down in reverse: the compositor's textures go before the renderer that made them, then the
// window. ok() is false (error() says why) where no accelerated renderer exists.
class GpuPath {
 public:
  GpuPath(int width, int height) {
    if (!std::getenv("DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error_ = SDL_GetError();
      return;
    }
    video_ = true;
    window_ = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!window_) {
      error_ = SDL_GetError();
      return;
    }
    sdl_ = rt::SdlCompositor::createAcceleratedRenderer(window_, false, &error_);
    if (sdl_) compositor_ = std::make_unique<rt::SdlCompositor>(sdl_);
  }
  ~GpuPath() {
    compositor_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  GpuPath(const GpuPath&) = delete;
  GpuPath& operator=(const GpuPath&) = delete;

  bool ok() const { return compositor_ != nullptr; }
  const std::string& error() const { return error_; }

  // A fresh draw-list builder (its cached rasters dropped), for a new scene.
  void resetBuilder() {
    builder_ = std::make_unique<rt::Renderer>(rt::Renderer::Options{.bakeTransforms = false});
  }

  // Builds, composes and presents one frame of `root` over `background` (0xAARRGGBB). Needs ok().
  void frame(const rt::DisplayObject& root, uint32_t background = rt::SdlCompositor::kOpaqueBlack) {
    compositor_->compose(builder_->buildDrawList(root, {}), background);
    compositor_->present();
  }

 private:
  bool video_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<rt::SdlCompositor> compositor_;
  std::unique_ptr<rt::Renderer> builder_ =
      std::make_unique<rt::Renderer>(rt::Renderer::Options{.bakeTransforms = false});
  std::string error_;
};
