// The food carousel: the cost of a frame while a finger drags it (CPU path, then GPU path), and the real
// time from the close of the watched video to the game's first frame drawn (package load included).
// Usage: carousel [ASSETS_DIR] (default build/assets).
#include <SDL.h>
#include <cairo.h>

#include <cstdio>

#include "BenchApp.h"
#include "events/ExEvent.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/SdlCompositor.h"
#include "ui/DailyLogin.h"
#include "ui/MapView.h"

namespace {

constexpr int kMaxStartFrames = 60 * 30;
constexpr int kDragFrames = 120;
constexpr double kDragStepPx = 6;

// Median ms of a frame while the carousel follows a finger; `render` draws one frame.
template <class Render>
double dragCost(rt::Harness& h, Render render) {
  std::vector<double> ms;
  h.press(600, 600);
  for (int f = 0; f < kDragFrames; ++f) {
    h.move(600 + kDragStepPx * (f % 60), 600);
    auto t0 = BenchApp::Clock::now();
    h.frames(1);
    render();
    ms.push_back(BenchApp::msSince(t0));
  }
  h.release(600, 600);
  h.wait(2000);
  return BenchApp::median(ms);
}

}  // namespace

int main(int argc, char** argv) {
  BenchApp app(argc > 1 ? argv[1] : "build/assets");
  if (!app.ok) return 1;
  rt::Harness& h = app.harness;
  for (int f = 0; f < kMaxStartFrames && !MapView::getInstance()->stage(); ++f) h.frames(1);
  // A first start shows the daily-login page over everything; the child closes it.
  if (auto login = DailyLogin::getInstance(); login->parent()) login->parent()->removeChild(login);
  ExEvent goFood("GoPart", true);
  goFood._data = {{"idx", 2}};
  MapView::getInstance()->dispatchEvent(goFood);
  h.wait(2000);

  cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1920, 1080);
  rt::Renderer cpu;
  double cpuMs = dragCost(h, [&] { cpu.render(h.stage(), frame, {}); });

  double gpuMs = -1;
  if (!std::getenv("DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_Window* window = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0
                           ? SDL_CreateWindow("carousel", 0, 0, 1920, 1080, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL)
                           : nullptr;
  std::string error;
  SDL_Renderer* sdl = window ? rt::SdlCompositor::createAcceleratedRenderer(window, false, &error) : nullptr;
  if (sdl) {
    rt::SdlCompositor compositor(sdl);
    rt::Renderer gpu(rt::Renderer::Options{.bakeTransforms = false});
    gpuMs = dragCost(h, [&] {
      compositor.compose(gpu.buildDrawList(h.stage(), {}));
      compositor.present();
    });
  }

  // The tap on the centre card, the prompt, the video watched (it ends at once here), then its close.
  h.tap(960, 600);
  h.wait(500);
  if (auto play = h.find("*/WatchVideo/play")) {
    rt::Point p = rt::Harness::centreOf(*play);
    h.tap(p.x, p.y);
  }
  h.wait(200);
  double toGame = -1;
  if (auto close = h.find("*/houseVideo/btnClose")) {
    rt::Point p = rt::Harness::centreOf(*close);
    auto t0 = BenchApp::Clock::now();
    h.tap(p.x, p.y);
    for (int f = 0; f < kMaxStartFrames && !h.find("*/SubGamePage/EatMain"); ++f) h.frames(1);
    cpu.render(h.stage(), frame, {});
    toGame = BenchApp::msSince(t0);
  }

  std::printf("carousel: food part, 1920x1080\n");
  std::printf("  frame while dragging, CPU path (median of %d): %.2f ms\n", kDragFrames, cpuMs);
  if (gpuMs >= 0) std::printf("  frame while dragging, GPU path (median of %d): %.2f ms\n", kDragFrames, gpuMs);
  else std::printf("  GPU path unavailable: %s\n", error.c_str());
  std::printf("  close of the watched video to the game's first frame: %.1f ms\n", toGame);
  if (sdl) SDL_DestroyRenderer(sdl);
  if (window) SDL_DestroyWindow(window);
  cairo_surface_destroy(frame);
  return 0;
}
