// Cost of a frame at the busiest moments of the app: a scene is a scenario script (bench/scenes/*.txt) that
// plays the real app headless, with its real packages, and wraps the moment to measure in
// "measure-begin NAME" ... "measure-end". Every frame is drawn at the stage's size and those in between are
// timed, on the CPU path (build + compose into an image) or the GPU path (build + compose + present through
// SDL's accelerated renderer, offscreen where there is no display); "measure-end" prints the median and the
// dearest frame, in ms and as a multiple of one memcpy of a 1920x1080 frame taken right after the span, and
// on the CPU path the dearest frame's split and the span's median compose time. SCENE_COST_THREADS=N runs
// the frame pool (composing, rasterising) on N threads, the caller's included (1: all on the caller).
// Usage: scene_cost [--path cpu|gpu] QUILLMERE-FLAGS (at least --script FILE and --assets DIR; the CPU path
// by default); bench/scenes.sh runs them all.
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AppClasses.h"
#include "GpuPath.h"
#include "Yardstick.h"
#include "runtime/app/RunOptions.h"
#include "runtime/app/Runner.h"
#include "runtime/display/DisplayContainer.h"
#include "runtime/render/FramePool.h"
#include "runtime/render/Renderer.h"
#include "runtime/testing/ScenarioDriver.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kPathFlag = "--path";
constexpr double kListedFrameMs = 8;  // SCENE_COST_FRAMES lists the frames dearer than this

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// "parent/name(symbol)" of each object of `ids` in the tree under o, in drawing order.
void nameObjects(const rt::DisplayObject& o, const std::vector<uint64_t>& ids, std::string& out) {
  if (std::find(ids.begin(), ids.end(), o.id()) != ids.end()) {
    std::string parent = o.parent() ? o.parent()->name() : "";
    out += " " + parent + "/" + o.name() + "(" + o.symbolName() + ")";
  }
  if (auto c = dynamic_cast<const rt::DisplayContainer*>(&o))
    for (auto& k : c->children()) nameObjects(*k, ids, out);
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The timer of one run: draws every frame of a measured span on its path and reports it.
struct SceneTimer {
  bool gpuPath = false;
  bool measuring = false;
  std::string name;
  std::vector<double> ms;
  // Per measured frame on the CPU path: drawing split into building the list (rasterising) and composing,
  // the objects rasterised, and the frame's own work before drawing (input, timers, timelines, tweens).
  struct Split {
    double build = 0, compose = 0, logic = 0;
    size_t rasterised = 0;
  };
  std::vector<Split> splits;
  Split current;
  std::string dearestNames;  // the objects rasterised in the span's dearest frame so far
  Clock::time_point lastDrawn = Clock::now();
  double lastWaited = 0;
  double shotMs = 0;  // spent writing the script's screenshots
  cairo_surface_t* frame = nullptr;
  rt::Renderer renderer;
  std::unique_ptr<GpuPath> gpu;

  ~SceneTimer() {
    if (frame) cairo_surface_destroy(frame);
  }

  // Draws one frame of `stage` on the chosen path.
  void draw(rt::Stage& stage) {
    if (gpuPath) {
      gpu->frame(stage);
      return;
    }
    if (!frame) frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, stage.stageWidth(), stage.stageHeight());
    // What Renderer::renderFrame does for the app's window (only what changed), timed in its two steps.
    auto t0 = Clock::now();
    rt::Rect vp{0, 0, double(stage.stageWidth()), double(stage.stageHeight())};
    rt::DrawList list = renderer.buildDrawList(stage, {}, vp);
    current.build = msSince(t0);
    current.rasterised = renderer.rasterisedLastFrame().size();
    auto t1 = Clock::now();
    renderer.composeFrame(list, frame, {});
    current.compose = msSince(t1);
  }

  // Every frame of the run is drawn, as the app draws it, so a measured span starts with the caches the app
  // would have; only the frames between "measure-begin" and "measure-end" are timed.
  void add(rt::ScenarioDriver& driver) {
    rt::Stage& stage = driver.harness().stage();
    driver.harness().setAfterFrame([this, &stage, &driver] {
      auto t0 = Clock::now();
      current = {};
      // Waits for a worker's load or an HTTP answer are the harness's, not the frame's (the app goes on), and
      // a screenshot is the script's.
      double waited = driver.harness().waitedMs() + shotMs;
      current.logic = std::chrono::duration<double, std::milli>(t0 - lastDrawn).count() - (waited - lastWaited);
      lastWaited = waited;
      draw(stage);
      if (measuring) {
        double took = msSince(t0);
        if (ms.empty() || took > *std::max_element(ms.begin(), ms.end())) {
          dearestNames.clear();
          nameObjects(stage, renderer.rasterisedLastFrame(), dearestNames);
        }
        ms.push_back(took);
        splits.push_back(current);
      }
      lastDrawn = Clock::now();
    });
    if (const auto* shot = driver.command("shot"))
      driver.addCommand("shot", [this, shot = *shot](const std::vector<std::string>& a) {
        auto t0 = Clock::now();
        shot(a);
        shotMs += msSince(t0);
      });
    driver.addCommand("measure-begin", [this](const std::vector<std::string>& a) {
      name = a.empty() ? "scene" : a[0];
      ms.clear();
      splits.clear();
      dearestNames.clear();
      measuring = true;
      lastDrawn = Clock::now();  // the yardstick of the span before is not this frame's work
    });
    driver.addCommand("measure-end", [this](const std::vector<std::string>&) {
      measuring = false;
      Yardstick yard;  // taken right after the span, under the same load
      double med = median(ms), worst = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
      std::printf("%-24s %s %4zu frames  median %6.2f ms (%5.1f x memcpy)  dearest %6.2f ms (%5.1f x memcpy)  "
                  "memcpy %.2f ms\n",
                  name.c_str(), gpuPath ? "gpu" : "cpu", ms.size(), med, yard.times(med), worst, yard.times(worst),
                  yard.copyMs());
      if (!gpuPath && !ms.empty()) {
        size_t at = std::max_element(ms.begin(), ms.end()) - ms.begin();
        double logic = 0;
        std::vector<double> compose;
        for (auto& s : splits) logic = std::max(logic, s.logic), compose.push_back(s.compose);
        const Split& d = splits[at];
        std::printf("  %-22s dearest is frame %zu: build %.2f ms (%zu rasterised), compose %.2f ms; its own work "
                    "before drawing %.2f ms (dearest in the span %.2f ms); compose median %.2f ms\n",
                    name.c_str(), at + 1, d.build, d.rasterised, d.compose, d.logic, logic, median(compose));
        if (std::getenv("SCENE_COST_FRAMES"))
          for (size_t i = 0; i < ms.size(); ++i)
            if (ms[i] > kListedFrameMs || splits[i].logic > kListedFrameMs)
              std::printf("    frame %zu: draw %.2f ms (build %.2f, %zu rasterised), own work %.2f ms\n", i + 1, ms[i],
                          splits[i].build, splits[i].rasterised, splits[i].logic);
        if (std::getenv("SCENE_COST_NAMES")) std::printf("    rasterised:%s\n", dearestNames.substr(0, 600).c_str());
      }
      std::fflush(stdout);
    });
  }
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string path = "cpu";
  if (auto flag = std::find(args.begin(), args.end(), kPathFlag); flag != args.end()) {
    if (flag + 1 == args.end() || (flag[1] != "cpu" && flag[1] != "gpu")) {
      std::fprintf(stderr, "scene_cost: --path takes cpu or gpu\n");
      return rt::RunOptions::kUsageError;
    }
    path = flag[1];
    args.erase(flag, flag + 2);
  }
  rt::RunOptions options;
  auto parsed = options.parse(args, "scene_cost");
  if (!parsed.ok) {
    std::fputs(parsed.output.c_str(), parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  if (options.script.empty()) {
    std::fprintf(stderr, "scene_cost: --script FILE is required\n");
    return rt::RunOptions::kUsageError;
  }
  options.headless = true;
  if (const char* threads = std::getenv("SCENE_COST_THREADS")) rt::FramePool::instance().setThreads(std::atoi(threads));
  registerAppClasses();
  SceneTimer timer;
  timer.gpuPath = path == "gpu";
  if (timer.gpuPath) {
    timer.gpu = std::make_unique<GpuPath>(options.width, options.height);
    if (!timer.gpu->ok()) {
      std::fprintf(stderr, "scene_cost: GPU path unavailable: %s\n", timer.gpu->error().c_str());
      return 1;
    }
  }
  return rt::runHeadless(options, showApp, [&](rt::ScenarioDriver& d) { timer.add(d); });
}
