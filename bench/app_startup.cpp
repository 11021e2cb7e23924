// The app headless with no configuration host: real time from process start to the first frame drawn and
// to the map on screen (the manual clock runs the intro's eight seconds as fast as the frames go), then the
// cost of a frame while a finger turns the map, each also as a multiple of one memcpy of a 1920x1080 frame.
// Usage: app_startup [ASSETS_DIR] (default build/assets).
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "BenchApp.h"
#include "Resident.h"
#include "Yardstick.h"
#include "runtime/render/Renderer.h"
#include "ui/DailyLogin.h"
#include "ui/MapView.h"

namespace {

using Clock = std::chrono::steady_clock;
const auto kProcessStart = Clock::now();
constexpr int kMaxFramesToMap = 60 * 30;
constexpr int kTurnFrames = 120;
constexpr double kSettleMs = 500;

double msSince(Clock::time_point t) { return BenchApp::msSince(t); }
double median(std::vector<double> v) { return BenchApp::median(std::move(v)); }

}  // namespace

int main(int argc, char** argv) {
  BenchApp app(argc > 1 ? argv[1] : "build/assets");
  if (!app.ok) return 1;
  rt::Harness& harness = app.harness;
  cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1920, 1080);
  rt::Renderer renderer;
  harness.loop().render = [&] { renderer.render(harness.stage(), frame, {}); };
  harness.frames(1);
  double firstFrame = msSince(kProcessStart);
  int frames = 1;
  while (!MapView::getInstance()->stage() && frames < kMaxFramesToMap) harness.frames(1), ++frames;
  double toMap = msSince(kProcessStart);

  // A first start shows the daily-login page over the map; the child closes it before turning the map.
  if (auto login = DailyLogin::getInstance(); login->parent()) login->parent()->removeChild(login);
  harness.wait(kSettleMs);
  std::vector<double> turning;
  harness.press(1200, 700);
  for (int f = 0; f < kTurnFrames; ++f) {
    harness.move(1200 - 5.0 * (f % 60), 700);
    auto t0 = Clock::now();
    harness.frames(1);
    turning.push_back(msSince(t0));
  }
  harness.release(900, 700);

  Yardstick yard;
  double turn = median(turning);
  std::printf("app_startup: %s, no configuration host; one memcpy of the frame %.3f ms\n",
              rt::RunOptions::current().assetsDir.c_str(), yard.copyMs());
  std::printf("  process start to the first frame drawn: %.1f ms (%.0f x memcpy)\n", firstFrame,
              yard.times(firstFrame));
  std::printf("  process start to the map (%d frames of start-up): %.1f ms (%.0f x memcpy)\n", frames, toMap,
              yard.times(toMap));
  std::printf("  frame while the map turns (median of %d): %.2f ms (%.1f x memcpy)\n", kTurnFrames, turn,
              yard.times(turn));
  std::printf("  resident memory: %ld KiB\n", residentKb());
  cairo_surface_destroy(frame);
  return 0;
}
