#pragma once
#include <SDL.h>
#include <cairo.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/display/Stage.h"
#include "runtime/window/RendererChoice.h"
#include "runtime/window/SdlInput.h"
#include "runtime/render/DamageTracker.h"
#include "runtime/render/DrawList.h"
#include "runtime/render/SdlCompositor.h"

namespace rt {

struct WindowOptions {
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;
  int width = kDefaultWidth, height = kDefaultHeight;
  bool fullscreen = false;  // the desktop's size, no mode change
  std::string title = "quillmere";
  std::optional<Stage::InputMode> inputMode;  // unset: what the device reports
  bool vsync = true;
  RendererChoice renderer = RendererChoice::Auto;  // see RendererChoice.h; the choice is logged once
};

// "WxH" with both sides positive (e.g. "1024x768"); nothing for anything else.
std::optional<std::pair<int, int>> parseWindowSize(std::string_view text);

// The app's resizable window with its renderer and input.
//
// The stage lives in the window's logical size (SDL window coordinates); the drawable may have more
// pixels on high-DPI screens, and stageToDevice() maps stage points to them for building draw lists.
// With an accelerated renderer that the options' RendererChoice keeps (usesGpu()) frames go through an
// SdlCompositor; else the caller composes on the CPU and shows the picture with presentImage(). pollEvents() feeds pending SDL events
// to the stage through SdlInput (see there) and keeps the stage's size and input mode in step.
class SdlWindow {
 public:
  // Initialises SDL video and opens the window; null when that fails (`error` says why).
  static std::unique_ptr<SdlWindow> open(const WindowOptions& options, std::string* error = nullptr);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Handles every pending event; false once a quit was requested.
  bool pollEvents(Stage& stage);

  int width() const { return input_.windowWidth(); }
  int height() const { return input_.windowHeight(); }
  // The drawable size in device pixels.
  std::pair<int, int> pixelSize() const;
  Matrix stageToDevice(const Stage& stage) const;
  Stage::InputMode inputMode() const { return inputMode_; }

  bool usesGpu() const { return compositor_ != nullptr; }
  // Which path the window took and why (the line it logged when it opened).
  const RendererDecision& rendererDecision() const { return decision_; }
  // GPU path: compose the list and show it. False (nothing drawn) on the CPU path.
  bool present(const DrawList& list, uint32_t background = SdlCompositor::kOpaqueBlack);
  // GPU path in two steps, for a screenshot between them: compose, then show.
  bool draw(const DrawList& list, uint32_t background = SdlCompositor::kOpaqueBlack);
  void flip();
  // CPU path: shows a premultiplied ARGB32 picture, scaled to the window if its size differs. False
  // (reported) when the picture is unusable or the window has no surface.
  bool presentImage(cairo_surface_t* picture);
  // CPU path: `draw` paints the frame over the previous one, straight into the window's own pixels where
  // their layout is cairo's ARGB32 (no copy), else into a picture of pixelSize() that presentImage shows.
  // Its second argument says whether the target still holds what the previous call drew (false for a new
  // surface, e.g. after a resize: draw it whole); it returns what it changed, and only that is shown
  // (all of it once the window was exposed, resized or shown again). False (nothing shown) on the GPU path
  // or on failure.
  using FrameDrawer = std::function<Damage(cairo_surface_t* target, bool targetKept)>;
  bool presentDrawn(const FrameDrawer& draw);
  // The last drawn (GPU, before flip) or shown (CPU) picture as a new ARGB32 surface; null on failure.
  cairo_surface_t* readPixels() const;

  SDL_Window* sdlWindow() const { return window_; }

 private:
  SdlWindow() = default;
  // Notes what a window event means for presentDrawn's surface and screen.
  void noteWindowEvent(uint8_t event);
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlCompositor> compositor_;
  SdlInput input_;
  Stage::InputMode inputMode_ = Stage::InputMode::Mouse;
  RendererDecision decision_;
  bool videoUp_ = false;
  cairo_surface_t* picture_ = nullptr;  // presentDrawn's own frame where the window's pixels do not fit
  // The window surface presentDrawn drew into last; whether it must be drawn anew (resized) or shown whole
  // (the screen lost what it showed).
  const SDL_Surface* drawnSurface_ = nullptr;
  const void* drawnPixels_ = nullptr;
  bool surfaceStale_ = true;
  bool showWhole_ = true;
};

}  // namespace rt
