/*
 * Composes small draw lists on the GPU through SdlCompositor and checks the pixels read back
 * against the same lists composed by CairoCompositor, or against colours worked out by hand. The
 * fixture brings up a hidden window, a renderer and the compositor in that order, and skips the
 * test where SDL cannot supply them. makeSurface paints the source pictures, gpuPicture and
 * referenceCompose turn a list into two images, and pixelAt with channelDiff compares them. Other
 * tests follow the upload and texture counts as surfaces change version or leave the list.
 */
#include "runtime/render/SdlCompositor.h"

#include <gtest/gtest.h>

#include "runtime/display/DisplayContainer.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "runtime/render/CairoCompositor.h"
#include "runtime/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

using namespace rt;

namespace {

constexpr int kCanvas = 160;
constexpr uint32_t kBackground = 0xff203040;
// Per-channel difference allowed between the GPU and CPU pictures: 8-bit vertex colours and the GPU's
// filtering precision against pixman's.
constexpr int kTolerance = 4;

using Painter = std::function<void(cairo_t*)>;

// The key names a picture across frames and the version tells its contents apart: the upload test
// passes key 1 again with version 2 to get new pixels shown.
std::shared_ptr<Surface> makeSurface(uint64_t key, int w, int h, const Painter& paint, uint64_t version = 1) {
  auto s = std::make_shared<Surface>();
  s->image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  s->key = key;
  s->version = version;
  s->width = w;
  s->height = h;
  cairo_t* cr = cairo_create(s->image);
  paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(s->image);
  return s;
}

Painter fill(double r, double g, double b, double a = 1) {
  return [=](cairo_t* cr) {
    cairo_set_source_rgba(cr, r, g, b, a);
    cairo_paint(cr);
  };
}

// A picture with detail: a left/right split and a translucent stripe, so sampling faults show.
Painter pattern() {
  return [](cairo_t* cr) {
    cairo_set_source_rgb(cr, 0.9, 0.2, 0.1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.1, 0.3, 0.9);
    cairo_rectangle(cr, 20, 0, 28, 32);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 1, 0.2, 0.5);
    cairo_rectangle(cr, 0, 12, 48, 8);
    cairo_fill(cr);
  };
}

// The same list composed on the CPU path by the engine's cairo compositor, over the background.
cairo_surface_t* referenceCompose(const DrawList& list, uint32_t background) {
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kCanvas, kCanvas);
  cairo_t* cr = cairo_create(out);
  cairo_set_source_rgba(cr, ((background >> 16) & 0xff) / 255.0, ((background >> 8) & 0xff) / 255.0,
                        (background & 0xff) / 255.0, (background >> 24) / 255.0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  CairoCompositor().compose(list, cr);
  cairo_destroy(cr);
  cairo_surface_flush(out);
  return out;
}

// The stride counts bytes, so the row offset is added before the cast and x then counts whole
// pixels. The value reads as 0xAARRGGBB, premultiplied; x and y must lie inside the image.
uint32_t pixelAt(cairo_surface_t* s, int x, int y) {
  return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                           y * cairo_image_surface_get_stride(s))[x];
}

// Takes the largest difference among the four bytes, alpha included. The bytes become int before
// the subtraction, since unsigned values would wrap below zero. For 0xff203040 and 0xff233040 the
// result is 3.
int channelDiff(uint32_t p, uint32_t q) {
  int worst = 0;
  for (int shift = 0; shift < 32; shift += 8)
    worst = std::max(worst, std::abs(static_cast<int>((p >> shift) & 0xff) - static_cast<int>((q >> shift) & 0xff)));
  return worst;
}

// A hidden window on SDL's offscreen driver with an accelerated renderer, or a skip.
class SdlCompositorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL picks its video driver during initialisation, so the hint has to come first; override
    // priority makes it win over an SDL_VIDEODRIVER set in the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "SDL offscreen video unavailable: " << SDL_GetError();
    videoUp_ = true;
    window_ = SDL_CreateWindow("compositor test", 0, 0, kCanvas, kCanvas, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!window_) GTEST_SKIP() << "no OpenGL window on the offscreen driver: " << SDL_GetError();
    std::string error;
    renderer_ = SdlCompositor::createAcceleratedRenderer(window_, false, &error);
    if (!renderer_) GTEST_SKIP() << "no accelerated renderer, the CPU path applies: " << error;
    compositor_ = std::make_unique<SdlCompositor>(renderer_);
  }
  // GoogleTest runs this after a skipped SetUp too, hence the checks on how far it got. Teardown
  // goes in reverse order of creation: the compositor's textures belong to the renderer, and the
  // renderer to the window.
  void TearDown() override {
    compositor_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }

  // Composes on the GPU and reads the picture back.
  cairo_surface_t* gpuPicture(const DrawList& list, uint32_t background = kBackground) {
    compositor_->compose(list, background);
    return compositor_->readPixels();
  }

  bool videoUp_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlCompositor> compositor_;
};

// Three items under keys 1 to 3, so the compositor needs three textures for them: a plain opaque
// square, a turned and tinted pattern, and a translucent square cut by a clip.
DrawList sampleList() {
  DrawList list;
  DrawItem opaque;
  opaque.surface = makeSurface(1, 40, 40, fill(0.8, 0.1, 0.1));
  opaque.matrix = Matrix::translation(10, 10);
  list.push_back(opaque);

  DrawItem rotated;
  rotated.surface = makeSurface(2, 48, 32, pattern());
  rotated.matrix = Matrix::translation(100, 40) * Matrix::compose(0, 0, 1.25, 1.25, 30);
  rotated.alpha = 0.6;
  rotated.greenMul = 0.5;
  rotated.blueMul = 0.25;
  list.push_back(rotated);

  DrawItem clipped;
  clipped.surface = makeSurface(3, 60, 60, fill(0.1, 0.7, 0.2, 0.8));
  clipped.matrix = Matrix::translation(20, 90);
  // The clip is in canvas coordinates, not the surface's own: it spans x 30 to 55 and y 100 to 130
  // inside an item covering 20 to 80 and 90 to 150.
  clipped.clip = Rect{30, 100, 25, 30};
  list.push_back(clipped);
  return list;
}

}  // namespace

TEST_F(SdlCompositorTest, MatchesTheCairoCompositionWithinRounding) {
  DrawList list = sampleList();
  cairo_surface_t* gpu = gpuPicture(list);
  ASSERT_NE(gpu, nullptr);
  ASSERT_EQ(cairo_image_surface_get_width(gpu), kCanvas);
  cairo_surface_t* ref = referenceCompose(list, kBackground);

  int worst = 0, worstX = 0, worstY = 0;
  for (int y = 0; y < kCanvas; ++y) {
    for (int x = 0; x < kCanvas; ++x) {
      int d = channelDiff(pixelAt(gpu, x, y), pixelAt(ref, x, y));
      if (d > worst) worst = d, worstX = x, worstY = y;
    }
  }
  EXPECT_LE(worst, kTolerance) << "at (" << worstX << ", " << worstY << "): gpu " << std::hex
                               << pixelAt(gpu, worstX, worstY) << " cairo " << pixelAt(ref, worstX, worstY);
  // Spot checks that would fail if both paths shared a fault: the clip keeps the green square out.
  EXPECT_EQ(pixelAt(gpu, 25, 95), 0xff203040u);                   // clipped away
  // With alpha 0.8 the green channel is 0.7 * 0.8 * 255 + 48 * 0.2 = 152.4, stored as 0x98; red
  // and blue come to 0x1b and 0x36 the same way.
  EXPECT_LE(channelDiff(pixelAt(gpu, 40, 110), 0xff1b9836u), kTolerance);  // green over background
  EXPECT_LE(channelDiff(pixelAt(gpu, 30, 30), 0xffcc1a1au), kTolerance);   // opaque square
  cairo_surface_destroy(gpu);
  cairo_surface_destroy(ref);
}

// A display scene (rotated, scaled, translucent, tinted, with text) drawn both ways from one draw list.
TEST_F(SdlCompositorTest, ASceneLooksTheSameOnBothPaths) {
  auto root = std::make_shared<DisplayContainer>();
  auto panel = std::make_shared<Shape>();
  panel->graphics().lineStyle(4, 0x204080);
  panel->graphics().beginFill(0xffcc33);
  panel->graphics().drawRoundRect(0, 0, 80, 50, 16);
  panel->setPosition(60, 40);
  panel->setRotation(25);
  panel->setScale(1.3);
  panel->setAlpha(0.8);
  auto label = std::make_shared<TextField>();
  label->setText("Abc");
  label->setSize(28);
  label->setColor(0x224466);
  label->setPosition(20, 120);
  auto disc = std::make_shared<Shape>();
  disc->graphics().beginFill(0x33aa55);
  disc->graphics().drawCircle(0, 0, 22);
  disc->setPosition(150, 150);
  disc->setColorTransform(ColorTransform{1, 0.5, 0.5, 1});
  root->addChild(panel);
  root->addChild(label);
  root->addChild(disc);

  Renderer renderer(Renderer::Options{.bakeTransforms = false});
  // One list feeds both paths, so a difference comes from composing and not from rasterising the
  // scene twice.
  DrawList list = renderer.buildDrawList(*root, Matrix{});
  // An empty list would give two equal backgrounds, and the comparison would pass without testing
  // anything.
  ASSERT_FALSE(list.empty());
  cairo_surface_t* gpu = gpuPicture(list);
  cairo_surface_t* cpu = referenceCompose(list, kBackground);
  int worst = 0, differing = 0;
  for (int y = 0; y < kCanvas; ++y) {
    for (int x = 0; x < kCanvas; ++x) {
      int d = channelDiff(pixelAt(gpu, x, y), pixelAt(cpu, x, y));
      worst = std::max(worst, d);
      differing += d > kTolerance;
    }
  }
  EXPECT_EQ(differing, 0) << "worst channel difference " << worst;
  cairo_surface_destroy(gpu);
  cairo_surface_destroy(cpu);
}

TEST_F(SdlCompositorTest, UploadsOnlyOnNewVersionsAndFreesUnusedTextures) {
  DrawList list = sampleList();
  compositor_->compose(list);
  compositor_->compose(list);
  // The second compose finds the same keys and versions and uploads nothing.
  EXPECT_EQ(compositor_->uploadCount(), 3u);
  EXPECT_EQ(compositor_->textureCount(), 3);

  // New pixels under the same key: re-uploaded once and shown.
  list[0].surface = makeSurface(1, 40, 40, fill(0.0, 0.0, 1.0), 2);
  cairo_surface_t* shown = gpuPicture(list);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(compositor_->uploadCount(), 4u);
  EXPECT_LE(channelDiff(pixelAt(shown, 30, 30), 0xff0000ffu), kTolerance);
  cairo_surface_destroy(shown);

  // A key left out survives a few frames, then its texture goes.
  DrawList without(list.begin() + 1, list.end());
  // Runs one frame fewer than the limit, so the texture of key 1 is still held; the compose after
  // the check is the frame that drops it.
  for (int frame = 1; frame < SdlCompositor::kEvictAfterFrames; ++frame) compositor_->compose(without);
  EXPECT_EQ(compositor_->textureCount(), 3);
  compositor_->compose(without);
  EXPECT_EQ(compositor_->textureCount(), 2);
  compositor_->compose(list);  // back again: uploaded anew
  // Three first uploads, one for version 2 and one for the return of key 1; the other two textures
  // stayed in use and were not sent again.
  EXPECT_EQ(compositor_->uploadCount(), 5u);
}

// Puts the drawable item last, so the test also shows that a skipped item does not end the pass
// over the list.
TEST_F(SdlCompositorTest, BadItemsAreSkippedAndTheRestDrawn) {
  DrawList list;
  DrawItem noSurface;
  list.push_back(noSurface);

  DrawItem wrongFormat;
  auto a8 = std::make_shared<Surface>();
  a8->image = cairo_image_surface_create(CAIRO_FORMAT_A8, 8, 8);
  a8->key = 7;
  a8->width = a8->height = 8;
  wrongFormat.surface = a8;
  list.push_back(wrongFormat);

  DrawItem singular;
  singular.surface = makeSurface(8, 8, 8, fill(1, 1, 1));
  singular.matrix = Matrix::scaling(0, 1);
  list.push_back(singular);

  DrawItem emptyClip;
  emptyClip.surface = makeSurface(9, 8, 8, fill(1, 1, 1));
  emptyClip.clip = Rect{0, 0, 0, 10};
  list.push_back(emptyClip);

  DrawItem good;
  good.surface = makeSurface(10, 10, 10, fill(1, 1, 1));
  good.matrix = Matrix::translation(100, 100);
  list.push_back(good);

  cairo_surface_t* shown = gpuPicture(list);
  ASSERT_NE(shown, nullptr);
  // An 8 by 8 item without translation covers this point, so it would show white if the one with
  // the empty clip were drawn.
  EXPECT_EQ(pixelAt(shown, 4, 4), 0xff203040u);
  EXPECT_EQ(pixelAt(shown, 105, 105), 0xffffffffu);
  cairo_surface_destroy(shown);
}
