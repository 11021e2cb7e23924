// The food carousel: the cost of a frame while a finger drags it (CPU path, then GPU path), and the real
// time from asking for the rabbit game (opened by its class name's catalogue entry, as the carousel opens
// a game) to its first frame drawn, package load included. Each figure also as a multiple of one memcpy of
// a 1920x1080 frame. Usage: carousel [ASSETS_DIR] (default build/assets).
#include <cairo.h>

#include <cstdio>
#include <string>

#include "BenchApp.h"
#include "GpuPath.h"
#include "Yardstick.h"
#include "events/ExEvent.h"
#include "runtime/render/Renderer.h"
#include "ui/DailyLogin.h"
#include "ui/MapView.h"
#include "ui/SubGamePage.h"
#include "vo/GameIndexVo.h"

namespace {

constexpr int kMaxStartFrames = 60 * 30;
constexpr int kDragFrames = 120;
constexpr double kDragStepPx = 6;
constexpr int kMaxCatalogue = 32;
constexpr const char* kGameClass = "EatGame";  // the rabbit game
constexpr const char* kGameClip = "EatMain";    // its package's root clip, on the host page once it is built
constexpr int kFoodPart = 2;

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

// The game number of the catalogue entry that builds `gameClass`, 0 when the part has none.
int gameNumberOf(const std::string& gameClass) {
  for (int position = 0; position < kMaxCatalogue; ++position) {
    if (GameIndexVo::getInstance().getGameConfig(position).def == gameClass) return position + 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  BenchApp app(argc > 1 ? argv[1] : "build/assets");
  if (!app.ok) return 1;
  Yardstick yard;
  rt::Harness& h = app.harness;
  for (int f = 0; f < kMaxStartFrames && !MapView::getInstance()->stage(); ++f) h.frames(1);
  // A first start shows the daily-login page over everything; the child closes it.
  if (auto login = DailyLogin::getInstance(); login->parent()) login->parent()->removeChild(login);
  ExEvent goFood("GoPart", true);
  goFood._data = {{"idx", kFoodPart}};
  MapView::getInstance()->dispatchEvent(goFood);
  h.wait(2000);

  cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1920, 1080);
  rt::Renderer cpu;
  double cpuMs = dragCost(h, [&] { cpu.render(h.stage(), frame, {}); });
  double gpuMs = -1;
  std::string gpuError;
  {
    GpuPath gpu(1920, 1080);
    if (gpu.ok()) gpuMs = dragCost(h, [&] { gpu.frame(h.stage()); });
    else gpuError = gpu.error();
  }

  int game = gameNumberOf(kGameClass);
  double toGame = -1;
  int framesToGame = 0;
  if (game > 0) {
    auto t0 = BenchApp::Clock::now();
    SubGamePage::getInstance()->createGame(game);
    const std::string path = std::string("*/SubGamePage/") + kGameClip;
    while (framesToGame < kMaxStartFrames && !h.find(path)) h.frames(1), ++framesToGame;
    cpu.render(h.stage(), frame, {});
    toGame = framesToGame < kMaxStartFrames ? BenchApp::msSince(t0) : -1;
  }

  std::printf("carousel: food part, 1920x1080; one memcpy of the frame %.3f ms\n", yard.copyMs());
  std::printf("  frame while dragging, CPU path (median of %d): %.2f ms (%.1f x memcpy)\n", kDragFrames, cpuMs,
              yard.times(cpuMs));
  if (gpuMs >= 0)
    std::printf("  frame while dragging, GPU path (median of %d): %.2f ms (%.1f x memcpy)\n", kDragFrames, gpuMs,
                yard.times(gpuMs));
  else
    std::printf("  GPU path unavailable: %s\n", gpuError.c_str());
  if (game == 0) std::printf("  the food part has no %s game\n", kGameClass);
  else if (toGame < 0) std::printf("  game %d (%s) not up after %d frames\n", game, kGameClass, framesToGame);
  else
    std::printf("  game %d (%s) asked for to its first frame drawn: %.1f ms, %d frames (%.0f x memcpy)\n", game,
                kGameClass, toGame, framesToGame, yard.times(toGame));
  cairo_surface_destroy(frame);
  return game > 0 && toGame >= 0 ? 0 : 1;
}
