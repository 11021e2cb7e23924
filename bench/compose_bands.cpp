// Cost of composing a 1920x1080 frame's damage on one thread against sharing it among the frame pool's
// threads in bands of rows (Renderer::composeFrame), for damage of growing size: where sharing starts to
// pay sets Renderer::kMinSharedWork. The frame is a carousel-like scene (an opaque page, three large turned
// cards, a tinted translucent card); the damage is a full-width strip of N rows, made by moving a faint
// veil of that height by one pixel each frame (from about 1000 rows on the whole frame is damaged).
// Each line gives the median compose time on one thread, shared as the renderer shares it, and shared in as
// many bands as RowBands allows however little work the damage holds, with the speed-ups.
// Usage: compose_bands [THREADS] (the pool's default without it)
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Yardstick.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/render/FramePool.h"
#include "runtime/render/Renderer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kRows[] = {8, 16, 24, 34, 48, 56, 64, 72, 80, 96, 112, 136, 272, 540, 1080};
constexpr int kWarmupFrames = 6;
constexpr int kMeasuredFrames = 40;
constexpr double kVeilAlpha = 0.05;

// A bitmap of coloured stripes, opaque or with translucent stripes and a transparent corner.
std::shared_ptr<rt::Bitmap> stripes(int w, int h, uint32_t base, bool opaque) {
  auto data = std::make_shared<rt::BitmapData>(w, h, !opaque, 0xff000000 | base);
  for (int x = 0; x < w; x += 8)
    data->fillRect(rt::Rect{double(x), 0, 4, double(h)}, (opaque ? 0xff000000 : 0xc0000000) | ((base * 5 + x * 0x10203) & 0xffffff));
  if (!opaque) data->fillRect(rt::Rect{0, 0, w / 6.0, h / 6.0}, 0);
  return std::make_shared<rt::Bitmap>(data, true);
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  rt::FramePool& pool = rt::FramePool::instance();
  int shared = argc > 1 ? std::max(2, std::atoi(argv[1])) : std::max(2, pool.threads());
  Yardstick yard;
  std::printf("compose_bands: %dx%d, median of %d frames, 1 thread against %d; one memcpy of the frame %.3f ms; "
              "shared from %.1f M pixel copies of work\n",
              kWidth, kHeight, kMeasuredFrames, shared, yard.copyMs(), rt::Renderer::kMinSharedWork / 1e6);
  rt::Stage stage(kWidth, kHeight);
  stage.addChild(stripes(kWidth, kHeight, 0x3070c0, true));
  for (int i = 0; i < 3; ++i) {
    auto card = stripes(560, 760, 0xe0a040 + i * 0x203010, false);
    card->setPosition(380 + i * 560, 80 + i * 40);
    card->setRotation(12 - i * 10);
    stage.addChild(card);
  }
  auto tinted = stripes(500, 300, 0xffffff, false);
  tinted->setPosition(700, 700);
  tinted->setAlpha(0.7);
  rt::ColorTransform ct;
  ct.redMultiplier = 0.6, ct.greenMultiplier = 0.8;
  tinted->setColorTransform(ct);
  stage.addChild(tinted);
  auto veil = std::make_shared<rt::Shape>();
  stage.addChild(veil);
  cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  rt::Rect vp{0, 0, double(kWidth), double(kHeight)};
  rt::Renderer renderer;
  for (int rows : kRows) {
    veil->graphics().clear();
    veil->graphics().beginFill(0xffffff, kVeilAlpha);
    veil->graphics().drawRect(0, 0, kWidth - 1, rows);
    veil->graphics().endFill();
    veil->setY((kHeight - rows) / 2);
    // One thread; shared as the renderer shares it; shared however few pixels the damage holds.
    struct Way {
      int threads;
      double minSharedWork;
      std::vector<double> ms;
      int bands = 0;
    } ways[] = {{1, rt::Renderer::kMinSharedWork, {}}, {shared, rt::Renderer::kMinSharedWork, {}}, {shared, 0, {}}};
    rt::Damage damage;
    for (int f = 0; f < kWarmupFrames + kMeasuredFrames; ++f) {
      for (Way& way : ways) {
        veil->setX(veil->x() == 0 ? 1 : 0);
        rt::DrawList list = renderer.buildDrawList(stage, {}, vp);
        pool.setThreads(way.threads);
        renderer.setMinSharedWork(way.minSharedWork);
        auto t0 = Clock::now();
        damage = renderer.composeFrame(list, frame, {});
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        if (f >= kWarmupFrames) way.ms.push_back(ms);
        way.bands = renderer.bandsLastFrame();
      }
    }
    std::vector<rt::Rect> rects = damage.whole ? std::vector<rt::Rect>{vp} : damage.rects;
    double pixels = 0;
    for (auto& r : rects) pixels += r.width * r.height;
    double a = median(ways[0].ms), b = median(ways[1].ms), c = median(ways[2].ms);
    std::printf("  %4d rows %8.0f px%s  1 thread %7.3f ms  %d threads: %7.3f ms in %d bands (x%.2f), "
                "%7.3f ms in %d bands (x%.2f)\n",
                rows, pixels, damage.whole ? " (whole)" : "        ", a, shared, b, ways[1].bands, a / b, c, ways[2].bands,
                a / c);
    std::fflush(stdout);
  }
  pool.setThreads(shared);
  cairo_surface_destroy(frame);
  return 0;
}
