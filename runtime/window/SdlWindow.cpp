/*
 * Opens an SDL window and brings frames to it on one of two paths, chosen in open(). With a
 * renderer, draw() composes a display list and flip() shows it. Without one, presentDrawn() lets a
 * drawer paint with cairo into the window surface itself or, where that does not fit, into
 * picture_, which presentImage() copies across. pollEvents() passes events to input_ and also sets
 * the flags that tell presentDrawn() whether old pixels still count and whether the whole window
 * must be shown again.
 */
#include "runtime/window/SdlWindow.h"

#include <charconv>

#include "runtime/log/Log.h"
#include "runtime/window/GlProbe.h"

namespace rt {

namespace {

constexpr int kMaxWindowSide = 16384;

void setError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

bool parseSide(std::string_view text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // from_chars stops at the first character it cannot use, so the end test is what turns away
  // "800px". A number too large for int is reported through ec, and zero and negative sides fail
  // the range test.
  return ec == std::errc() && end == text.data() + text.size() && out > 0 && out <= kMaxWindowSide;
}

// An SDL surface viewing a cairo ARGB32 image's pixels (no copy); null if the image is unusable.
SDL_Surface* viewOf(cairo_surface_t* image) {
  // Only ARGB32 passes, because the view below is declared as ARGB8888, the same 32-bit word;
  // another format would be read with the wrong layout.
  if (!image || cairo_surface_status(image) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(image) != CAIRO_FORMAT_ARGB32)
    return nullptr;
  // Makes cairo finish any pending drawing before SDL reads the memory directly.
  cairo_surface_flush(image);
  // The SDL surface borrows the pixels: freeing it leaves them alone, and the cairo image has to
  // outlive it.
  return SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(image), cairo_image_surface_get_width(image),
                                            cairo_image_surface_get_height(image), 32,
                                            cairo_image_surface_get_stride(image), SDL_PIXELFORMAT_ARGB8888);
}

// Are the surface's pixels laid out as cairo's ARGB32 (a native 32-bit word, blue in the low byte)? The
// X byte of XRGB8888 then holds the alpha that the screen ignores.
bool fitsCairo(const SDL_Surface& s) {
  const SDL_PixelFormat& f = *s.format;
  // The masks fix the byte order, and the pitch tests are cairo's own conditions for drawing into
  // foreign memory: a multiple of 4 and, for a width of 100, at least 400 bytes.
  return f.BytesPerPixel == 4 && f.Rmask == 0x00ff0000 && f.Gmask == 0x0000ff00 && f.Bmask == 0x000000ff &&
         (f.Amask == 0 || f.Amask == 0xff000000) && s.pitch % 4 == 0 &&
         s.pitch >= cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, s.w);
}

}  // namespace

std::optional<std::pair<int, int>> parseWindowSize(std::string_view text) {
  // Cut at the first x only: "800x600" gives 800 and 600, while "800x600x2" fails because "600x2"
  // is not wholly a number.
  size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  int w = 0, h = 0;
  if (!parseSide(text.substr(0, x), w) || !parseSide(text.substr(x + 1), h)) return std::nullopt;
  return std::make_pair(w, h);
}

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options, std::string* error) {
  if (options.width <= 0 || options.height <= 0 || options.width > kMaxWindowSide ||
      options.height > kMaxWindowSide) {
    setError(error, "window size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                        " is out of range");
    return nullptr;
  }
  // The probe runs in a child, before SDL video starts here: when the CPU path is taken, no OpenGL driver
  // is ever loaded into this process. Where video is up already (a second window), a child would share its
  // connection to the window system, and the probe runs here.
  GlProbeResult probe;
  if (options.renderer != RendererChoice::Cpu) {
    auto look = [&] { return probeOpenGl(options.width, options.height, options.vsync); };
    probe = SDL_WasInit(SDL_INIT_VIDEO) ? look() : probeInChild(look);
  }
  // SDL counts the starts of a subsystem, so each window's start is matched by the quit in its
  // destructor, and closing one window leaves video up for another.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    setError(error, std::string("SDL video: ") + SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<SdlWindow> w(new SdlWindow);
  // From here on an early return destroys w, and the destructor undoes just the steps that were
  // taken.
  w->videoUp_ = true;

  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  auto create = [&](const std::string& title, Uint32 extra) {
    return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                            options.height, flags | extra);
  };
  // A first decision, resting on the probe. It is taken again below if this process then fails to
  // make the window or its renderer.
  w->decision_ = decideRenderer(options.renderer, probe.glRenderer, probe.why);
  if (w->decision_.gpu) {
    // Made hidden and untitled, shown once the renderer is up: nobody sees, or finds, a window that fails.
    std::string why;
    w->window_ = create("", SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!w->window_) why = SDL_GetError();
    if (w->window_) w->renderer_ = SdlCompositor::createAcceleratedRenderer(w->window_, options.vsync, &why);
    if (!w->renderer_) {
      // The OpenGL window is given up with its renderer; the null window_ makes the code below
      // open a plain one instead.
      if (w->window_) SDL_DestroyWindow(w->window_);
      w->window_ = nullptr;
      // Passing no renderer text always gives a CPU decision, even when the GPU was asked for, and
      // puts `why` into the log line.
      w->decision_ = decideRenderer(options.renderer, std::nullopt, why);
    }
  }
  logInfo("SdlWindow", "frames are composed on the ", w->decision_.gpu ? "GPU" : "CPU", ": ", w->decision_.why);
  // The window surface then goes straight to the window system: by default SDL would show it through a
  // texture of its own OpenGL renderer, at about 20 ms a frame where that renderer draws in software.
  if (!w->decision_.gpu) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (w->window_) {
    SDL_SetWindowTitle(w->window_, options.title.c_str());
    SDL_ShowWindow(w->window_);
  }
  // Reached without a window on the CPU path and after a failed GPU attempt. SDL reads the hint
  // set above when it first makes the window surface, which happens later, in
  // SDL_GetWindowSurface().
  if (!w->window_) w->window_ = create(options.title, 0);
  if (!w->window_) {
    setError(error, std::string("cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  if (w->renderer_) w->compositor_ = std::make_unique<SdlCompositor>(w->renderer_);

  int lw = 0, lh = 0;
  // Asked back from SDL because the window can differ from the options, as it does in fullscreen.
  // These are window coordinates, the ones mouse events use, not pixels.
  SDL_GetWindowSize(w->window_, &lw, &lh);
  w->input_.setWindowSize(lw, lh);
  w->inputMode_ = SdlInput::chooseMode(options.inputMode);
  return w;
}

SdlWindow::~SdlWindow() {
  // Goes from the users to what they use: the compositor before the renderer it was given, the
  // renderer before its window, and SDL video last.
  if (picture_) cairo_surface_destroy(picture_);
  compositor_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindow::pollEvents(Stage& stage) {
  stage.setInputMode(inputMode_);
  // Done before the events are read, since pointer positions are scaled by the stage size.
  if (stage.stageWidth() != width() || stage.stageHeight() != height()) stage.resize(width(), height());
  bool running = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_WINDOWEVENT) noteWindowEvent(event.window.event);
    // translate() stands left of the && so that it still runs after a quit request: the queue is
    // drained to its end, and one quit is enough to return false.
    running = input_.translate(event, stage) && running;
  }
  return running;
}

std::pair<int, int> SdlWindow::pixelSize() const {
  int w = 0, h = 0;
  if (renderer_)
    SDL_GetRendererOutputSize(renderer_, &w, &h);
  else
    SDL_GetWindowSizeInPixels(window_, &w, &h);
  return {w, h};
}

Matrix SdlWindow::stageToDevice(const Stage& stage) const {
  auto [pw, ph] = pixelSize();
  // An empty stage or window gives a default Matrix instead of a division by zero. Otherwise a
  // stage of 800x600 on 1600x1200 pixels is scaled by 2 both ways.
  if (stage.stageWidth() <= 0 || stage.stageHeight() <= 0 || pw <= 0 || ph <= 0) return {};
  return Matrix::scaling(static_cast<double>(pw) / stage.stageWidth(), static_cast<double>(ph) / stage.stageHeight());
}

bool SdlWindow::draw(const DrawList& list, uint32_t background) {
  if (!compositor_) return false;
  compositor_->compose(list, background);
  return true;
}

void SdlWindow::flip() {
  if (compositor_) compositor_->present();
}

bool SdlWindow::present(const DrawList& list, uint32_t background) {
  if (!draw(list, background)) return false;
  flip();
  return true;
}

bool SdlWindow::presentImage(cairo_surface_t* picture) {
  // SDL does not allow a window surface and a renderer on the same window, so with a renderer the
  // target stays null and the call fails with a warning.
  SDL_Surface* target = renderer_ ? nullptr : SDL_GetWindowSurface(window_);
  SDL_Surface* source = viewOf(picture);
  bool ok = target && source;
  if (ok) {
    // A surface with alpha blends by default, which would mix the picture with the frame already
    // in the window.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    // A picture of another size is stretched over the whole window, whatever its proportions. The
    // && keeps a failed copy from being shown.
    ok = (source->w == target->w && source->h == target->h ? SDL_BlitSurface(source, nullptr, target, nullptr)
                                                           : SDL_BlitScaled(source, nullptr, target, nullptr)) == 0 &&
         SDL_UpdateWindowSurface(window_) == 0;
  }
  if (!ok)
    logWarning("SdlWindow", "presentImage: ",
               (!source  ? "the picture is not an ARGB32 image"
                : target ? SDL_GetError()
                         : "no window surface"));
  if (source) SDL_FreeSurface(source);
  return ok;
}

void SdlWindow::noteWindowEvent(uint8_t event) {
  switch (event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      surfaceStale_ = true;  // SDL makes a new window surface
      showWhole_ = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      showWhole_ = true;  // the pixels are kept, but the screen may have lost them
      break;
    default:
      break;
  }
}

bool SdlWindow::presentDrawn(const FrameDrawer& draw) {
  if (renderer_) return false;
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  auto [pw, ph] = pixelSize();
  // The direct path needs a surface with the full pixel size and a layout cairo can write;
  // anything else goes through picture_ further down.
  if (target && target->w == pw && target->h == ph && fitsCairo(*target)) {
    // SDL keeps a window surface's pixels until it makes a new one (after a resize).
    bool kept = !surfaceStale_ && target == drawnSurface_ && target->pixels == drawnPixels_;
    // Remembered for the next call's `kept`, after this call has made its own test. Addresses
    // alone would not prove that the pixels survived, as a new surface can be allocated where the
    // old one was; hence the stale flag too.
    drawnSurface_ = target, drawnPixels_ = target->pixels, surfaceStale_ = false;
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    cairo_surface_t* view = cairo_image_surface_create_for_data(static_cast<unsigned char*>(target->pixels),
                                                                CAIRO_FORMAT_ARGB32, target->w, target->h, target->pitch);
    Damage damage = draw(view, kept);
    // cairo has to finish writing before the surface is unlocked and shown. Destroying the view
    // leaves the pixels, which belong to SDL.
    cairo_surface_flush(view);
    cairo_surface_destroy(view);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    // showWhole_ widens what is shown, not what is drawn: after an expose the drawer may report no
    // damage, yet the whole surface goes to the screen again.
    bool whole = damage.whole || showWhole_;
    showWhole_ = false;
    if (damage.none() && !whole) return true;
    std::vector<SDL_Rect> rects;
    for (const Rect& r : damage.rects)
      rects.push_back({int(r.x), int(r.y), int(r.width), int(r.height)});
    if ((whole ? SDL_UpdateWindowSurface(window_) : SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()))) == 0)
      return true;
    logWarning("SdlWindow", "presentDrawn: ", SDL_GetError());
    return false;
  }
  // Forgets the direct drawing, so that a later return to the path above tells the drawer to paint
  // everything.
  drawnSurface_ = nullptr;
  // Size alone decides here: picture_ belongs to this window object, so a new window surface does
  // not touch its pixels.
  bool kept = picture_ && cairo_image_surface_get_width(picture_) == pw && cairo_image_surface_get_height(picture_) == ph;
  if (!kept) {
    if (picture_) cairo_surface_destroy(picture_);
    // On failure cairo returns a surface in an error state, not null; viewOf() refuses it when it
    // is to be shown.
    picture_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
  }
  Damage damage = draw(picture_, kept);
  // Damage rectangles are not used on this path: any change sends the whole picture through
  // presentImage().
  bool whole = !damage.none() || showWhole_;
  showWhole_ = false;
  return !whole || presentImage(picture_);
}

cairo_surface_t* SdlWindow::readPixels() const {
  if (compositor_) return compositor_->readPixels();
  SDL_Surface* shown = SDL_GetWindowSurface(window_);
  if (!shown) {
    logWarning("SdlWindow", "readPixels: no window surface (", SDL_GetError(), ")");
    return nullptr;
  }
  // A fresh image that the caller has to destroy. SDL converts from the window surface's own
  // format, so this also works for layouts that fitsCairo() turns down.
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, shown->w, shown->h);
  cairo_surface_flush(out);
  if (cairo_surface_status(out) != CAIRO_STATUS_SUCCESS ||
      SDL_ConvertPixels(shown->w, shown->h, shown->format->format, shown->pixels, shown->pitch,
                        SDL_PIXELFORMAT_ARGB8888, cairo_image_surface_get_data(out),
                        cairo_image_surface_get_stride(out)) != 0) {
    logWarning("SdlWindow", "readPixels failed: ", SDL_GetError());
    cairo_surface_destroy(out);
    return nullptr;
  }
  // Tells cairo that the pixels were changed behind its back; together with the flush above, this
  // is what it requires around direct writes.
  cairo_surface_mark_dirty(out);
  return out;
}

}  // namespace rt
