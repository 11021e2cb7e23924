// Cost of a frame at the busiest moments of the app: a scene is a scenario script (bench/scenes/*.txt) that
// plays the real app headless, with its real packages, and wraps the moment to measure in
// "measure-begin NAME" ... "measure-end". Every frame in between is drawn on the CPU path at the stage's size
// and timed; "measure-end" prints the median and the dearest frame, in ms and as a multiple of one memcpy of a
// 1920x1080 frame taken in the same run.
// Usage: scene_cost QUILLMERE-FLAGS (at least --script FILE and --assets DIR); bench/scenes.sh runs them all.
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "AppClasses.h"
#include "runtime/app/RunOptions.h"
#include "runtime/app/Runner.h"
#include "runtime/render/Renderer.h"
#include "runtime/testing/ScenarioDriver.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kCopyWidth = 1920, kCopyHeight = 1080, kCopyRounds = 30;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Median ms of one memcpy of a 1920x1080 ARGB frame: the yardstick every figure is also given in.
double memcpyMs() {
  std::vector<uint32_t> from(kCopyWidth * kCopyHeight, 0x12345678u), to(from.size());
  std::vector<double> ms;
  for (int i = 0; i < kCopyRounds; ++i) {
    auto t0 = Clock::now();
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
    ms.push_back(msSince(t0));
    from[i] = to[from.size() - 1 - i];  // keeps the copies from being folded away
  }
  return median(ms);
}

// The timer of one run: draws every frame of a measured span and reports it.
struct SceneTimer {
  std::string name;
  std::vector<double> ms;
  cairo_surface_t* frame = nullptr;
  rt::Renderer renderer;
  double copyMs = memcpyMs();

  ~SceneTimer() {
    if (frame) cairo_surface_destroy(frame);
  }

  void add(rt::ScenarioDriver& driver) {
    driver.addCommand("measure-begin", [this, &driver](const std::vector<std::string>& a) {
      rt::Stage& stage = driver.harness().stage();
      name = a.empty() ? "scene" : a[0];
      ms.clear();
      if (!frame) frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, stage.stageWidth(), stage.stageHeight());
      driver.harness().setAfterFrame([this, &stage] {
        auto t0 = Clock::now();
        renderer.render(stage, frame, {});
        ms.push_back(msSince(t0));
      });
    });
    driver.addCommand("measure-end", [this, &driver](const std::vector<std::string>&) {
      driver.harness().setAfterFrame({});
      double med = median(ms), worst = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
      std::printf("%-28s %4zu frames  median %6.2f ms (%5.1f x memcpy)  dearest %6.2f ms (%5.1f x memcpy)\n",
                  name.c_str(), ms.size(), med, med / copyMs, worst, worst / copyMs);
      std::fflush(stdout);
    });
  }
};

}  // namespace

int main(int argc, char** argv) {
  rt::RunOptions options;
  auto parsed = options.parse(std::vector<std::string>(argv + 1, argv + argc), "scene_cost");
  if (!parsed.ok) {
    std::fputs(parsed.output.c_str(), parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  if (options.script.empty()) {
    std::fprintf(stderr, "scene_cost: --script FILE is required\n");
    return rt::RunOptions::kUsageError;
  }
  options.headless = true;
  registerAppClasses();
  SceneTimer timer;
  return rt::runHeadless(options, showApp, [&](rt::ScenarioDriver& d) { timer.add(d); });
}
