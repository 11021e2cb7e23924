#include "runtime/window/SdlWindow.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "runtime/log/LogCapture.h"
#include "runtime/render/Renderer.h"
#include "tests/runtime/render/RenderTestSupport.h"

extern char** environ;

using namespace rt;

namespace {

constexpr int kWindowW = 320, kWindowH = 240;
constexpr double kButtonX = 100, kButtonY = 80, kButtonW = 120, kButtonH = 80;
constexpr uint32_t kBackground = 0xff102030;
constexpr uint32_t kButtonColour = 0xffe69a1a;
// Bounds for waiting on the X server and on SDL to see the click; the test never measures time.
constexpr auto kServerWait = std::chrono::seconds(10);
constexpr auto kEventWait = std::chrono::seconds(5);
constexpr auto kPumpStep = std::chrono::milliseconds(10);

bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string candidate = dirs.substr(start, end - start) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// Runs a program to its end; its exit status, or -1 when it could not start.
int run(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// An Xvfb server on a free display for the life of the object; DISPLAY points at it meanwhile.
class Xvfb {
 public:
  Xvfb() {
    int fds[2];
    if (pipe(fds) != 0) return;
    std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", "1024x768x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    // Xvfb writes its display number once it accepts connections; a failed start closes the pipe.
    std::string number;
    auto deadline = std::chrono::steady_clock::now() + kServerWait;
    char c = 0;
    while (pid_ > 0 && c != '\n') {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd ready = {fds[0], POLLIN, 0};
      if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0 || read(fds[0], &c, 1) != 1) break;
      if (c != '\n') number += c;
    }
    close(fds[0]);
    if (pid_ > 0 && !number.empty()) {
      const char* old = std::getenv("DISPLAY");
      if (old) oldDisplay_ = old;
      hadDisplay_ = old != nullptr;
      display_ = ":" + number;
      setenv("DISPLAY", display_.c_str(), 1);
    }
  }
  ~Xvfb() {
    if (!display_.empty()) {
      if (hadDisplay_)
        setenv("DISPLAY", oldDisplay_.c_str(), 1);
      else
        unsetenv("DISPLAY");
    }
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool ready() const { return !display_.empty(); }

 private:
  pid_t pid_ = -1;
  std::string display_, oldDisplay_;
  bool hadDisplay_ = false;
};

void setSource(cairo_t* cr, uint32_t rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0);
}

std::shared_ptr<Surface> buttonSurface() {
  auto s = std::make_shared<Surface>();
  s->width = static_cast<int>(kButtonW);
  s->height = static_cast<int>(kButtonH);
  s->image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s->width, s->height);
  s->key = 1;
  s->version = 1;
  cairo_t* cr = cairo_create(s->image);
  setSource(cr, kButtonColour);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(s->image);
  return s;
}

// The frame of the scene on the CPU path: background and the button, drawn straight with cairo.
cairo_surface_t* cpuFrame(int w, int h) {
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(out);
  setSource(cr, kBackground);
  cairo_paint(cr);
  setSource(cr, kButtonColour);
  cairo_rectangle(cr, kButtonX, kButtonY, kButtonW, kButtonH);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(out);
  return out;
}

uint32_t pixelAt(cairo_surface_t* s, int x, int y) {
  return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                           y * cairo_image_surface_get_stride(s))[x];
}

// Shows one frame of the scene on whichever path the window has.
void showFrame(SdlWindow& window, const Stage& stage, bool keepForReading = false) {
  if (window.usesGpu()) {
    DrawItem button;
    button.surface = buttonSurface();
    button.matrix = window.stageToDevice(stage) * Matrix::translation(kButtonX, kButtonY);
    window.draw({button}, kBackground);
    if (!keepForReading) window.flip();
  } else {
    // As the app does: drawn straight into what the window shows.
    auto [w, h] = window.pixelSize();
    cairo_surface_t* frame = cpuFrame(w, h);
    EXPECT_TRUE(window.presentDrawn([&](cairo_surface_t* target, bool) {
      cairo_t* cr = cairo_create(target);
      cairo_set_source_surface(cr, frame, 0, 0);
      cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
      cairo_paint(cr);
      cairo_destroy(cr);
      return Damage{};
    }));
    cairo_surface_destroy(frame);
  }
}

}  // namespace

TEST(SdlWindow, ParsesWindowSizes) {
  struct {
    const char* text;
    std::optional<std::pair<int, int>> size;
  } cases[] = {{"1024x768", std::make_pair(1024, 768)}, {"800X600", std::make_pair(800, 600)},
               {"1024", std::nullopt},  {"0x768", std::nullopt},  {"-5x5", std::nullopt},
               {"10x", std::nullopt},   {"x10", std::nullopt},    {"12ax34", std::nullopt},
               {"99999x10", std::nullopt}, {"", std::nullopt}};
  for (auto& c : cases) EXPECT_EQ(parseWindowSize(c.text), c.size) << c.text;
}

// A real window on a virtual X server: a click made by xdotool goes through X, SDL and the stage's hit
// testing to the button, and the window shows the scene.
class SdlWindowUnderXvfb : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!onPath("Xvfb") || !onPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool on PATH";
    server_ = std::make_unique<Xvfb>();
    if (!server_->ready()) GTEST_SKIP() << "Xvfb did not start";
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
  }
  void TearDown() override {
    window_.reset();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    server_.reset();
  }

  void open(RendererChoice renderer) {
    std::string error;
    WindowOptions options;
    options.width = kWindowW;
    options.height = kWindowH;
    options.title = "window smoke test";
    options.vsync = false;
    options.renderer = renderer;
    window_ = SdlWindow::open(options, &error);
    ASSERT_NE(window_, nullptr) << error;
    EXPECT_EQ(window_->width(), kWindowW);
    EXPECT_EQ(window_->height(), kWindowH);
  }

  // Clicks the button's centre with xdotool and pumps events until the stage reports the tap.
  void clickButton() {
    auto stage = std::make_shared<Stage>(window_->width(), window_->height());
    auto button = std::make_shared<DisplayContainer>();
    button->setName("button");
    button->setPosition(kButtonX, kButtonY);
    button->graphics().beginFill(kButtonColour & 0xffffff);
    button->graphics().drawRect(0, 0, kButtonW, kButtonH);
    button->graphics().endFill();
    stage->addChild(button);
    int taps = 0;
    button->addEventListener(PointerEvent::CLICK, [&](Event&) { ++taps; });

    ASSERT_TRUE(window_->pollEvents(*stage));
    showFrame(*window_, *stage);
    window_->pollEvents(*stage);
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(window_->sdlWindow(), &wx, &wy);
    int cx = wx + static_cast<int>(kButtonX + kButtonW / 2), cy = wy + static_cast<int>(kButtonY + kButtonH / 2);
    ASSERT_EQ(run({"xdotool", "mousemove", std::to_string(cx), std::to_string(cy), "click", "1"}), 0);
    auto deadline = std::chrono::steady_clock::now() + kEventWait;
    while (taps == 0 && std::chrono::steady_clock::now() < deadline) {
      ASSERT_TRUE(window_->pollEvents(*stage));
      showFrame(*window_, *stage);
      std::this_thread::sleep_for(kPumpStep);
    }
    EXPECT_EQ(taps, 1);

    // The screenshot: background in a corner, the button's colour at its centre.
    showFrame(*window_, *stage, true);
    cairo_surface_t* shot = window_->readPixels();
    ASSERT_NE(shot, nullptr);
    window_->flip();
    auto [pw, ph] = window_->pixelSize();
    ASSERT_EQ(cairo_image_surface_get_width(shot), pw);
    cairo_surface_write_to_png(shot, (::testing::TempDir() + "sdl_window_smoke.png").c_str());
    double sx = static_cast<double>(pw) / kWindowW, sy = static_cast<double>(ph) / kWindowH;
    EXPECT_EQ(pixelAt(shot, static_cast<int>(5 * sx), static_cast<int>(5 * sy)), kBackground);
    EXPECT_EQ(pixelAt(shot, static_cast<int>((kButtonX + kButtonW / 2) * sx),
                      static_cast<int>((kButtonY + kButtonH / 2) * sy)),
              kButtonColour);
    cairo_surface_destroy(shot);
  }

  std::unique_ptr<Xvfb> server_;
  std::unique_ptr<SdlWindow> window_;
};

TEST_F(SdlWindowUnderXvfb, ClickTapsTheButtonAndTheGpuFrameShowsTheScene) {
  ASSERT_NO_FATAL_FAILURE(open(RendererChoice::Gpu));
  if (!window_->usesGpu()) GTEST_SKIP() << "no accelerated renderer on this X server (the CPU case covers it)";
  clickButton();
}

// Auto takes the path its decision names, and the window says so once in the log.
TEST_F(SdlWindowUnderXvfb, AutoTakesThePathItLogsOnce) {
  LogCapture log;
  ASSERT_NO_FATAL_FAILURE(open(RendererChoice::Auto));
  EXPECT_EQ(window_->usesGpu(), window_->rendererDecision().gpu);
  EXPECT_FALSE(window_->rendererDecision().why.empty());
  auto lines = log.lines("SdlWindow");
  ASSERT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("frames are composed on the") != std::string::npos; }),
            1);
  clickButton();
}

// A second window, opened while SDL video is up for the first, probes in this process and decides alike;
// the first still takes clicks.
TEST_F(SdlWindowUnderXvfb, ASecondWindowDecidesAsTheFirst) {
  ASSERT_NO_FATAL_FAILURE(open(RendererChoice::Auto));
  WindowOptions options;
  options.width = kWindowW / 2;
  options.height = kWindowH / 2;
  options.vsync = false;
  std::string error;
  auto second = SdlWindow::open(options, &error);
  ASSERT_NE(second, nullptr) << error;
  EXPECT_EQ(second->usesGpu(), window_->usesGpu());
  EXPECT_EQ(second->rendererDecision().why, window_->rendererDecision().why);
  second.reset();
  clickButton();
}

TEST_F(SdlWindowUnderXvfb, ClickTapsTheButtonAndTheCpuFrameShowsTheScene) {
  ASSERT_NO_FATAL_FAILURE(open(RendererChoice::Cpu));
  EXPECT_FALSE(window_->usesGpu());
  clickButton();
}


// The CPU path draws into the window's own pixels and shows what changed: the surface is kept between
// frames (a moved button then damages only its old and new place) until a resize makes a new one, which is
// drawn whole; what the window holds is always the whole picture.
TEST_F(SdlWindowUnderXvfb, CpuFramesDrawOnlyTheirDamageUntilTheSurfaceIsMadeAnew) {
  ASSERT_NO_FATAL_FAILURE(open(RendererChoice::Cpu));
  auto stage = std::make_shared<Stage>(window_->width(), window_->height());
  // Opaque beyond the window, which grows: the window reads its pixels back opaque.
  stage->addChild(rt::testing::rectShape(0, 0, 2 * kWindowW, 2 * kWindowH, kBackground & 0xffffff));
  auto button = rt::testing::rectShape(0, 0, kButtonW, kButtonH, kButtonColour & 0xffffff);
  button->setPosition(kButtonX, kButtonY);
  stage->addChild(button);
  Renderer renderer;
  std::vector<bool> kept;
  Damage last;
  auto frame = [&] {
    ASSERT_TRUE(window_->pollEvents(*stage));
    ASSERT_TRUE(window_->presentDrawn([&](cairo_surface_t* target, bool k) {
      kept.push_back(k);
      return last = renderer.renderFrame(*stage, target, window_->stageToDevice(*stage), k);
    }));
  };
  auto showsTheWholePicture = [&] {
    cairo_surface_t* shown = window_->readPixels();
    ASSERT_NE(shown, nullptr);
    rt::testing::Pixmap actual(shown), expected(actual.width(), actual.height(), 0);
    Renderer().render(*stage, expected.s, window_->stageToDevice(*stage));
    EXPECT_EQ(rt::testing::differingFraction(actual, expected, 0), 0);
  };
  ASSERT_NO_FATAL_FAILURE(frame());
  EXPECT_TRUE(last.whole);
  ASSERT_NO_FATAL_FAILURE(frame());
  EXPECT_TRUE(last.none());
  button->setX(kButtonX + 30);
  ASSERT_NO_FATAL_FAILURE(frame());
  EXPECT_FALSE(last.whole);
  EXPECT_FALSE(last.rects.empty());
  showsTheWholePicture();

  SDL_SetWindowSize(window_->sdlWindow(), kWindowW + 40, kWindowH + 20);
  auto deadline = std::chrono::steady_clock::now() + kEventWait;
  while (window_->pixelSize().first != kWindowW + 40 && std::chrono::steady_clock::now() < deadline) {
    window_->pollEvents(*stage);
    std::this_thread::sleep_for(kPumpStep);
  }
  ASSERT_EQ(window_->pixelSize().first, kWindowW + 40);
  ASSERT_NO_FATAL_FAILURE(frame());
  EXPECT_TRUE(last.whole);
  showsTheWholePicture();
  EXPECT_EQ(kept, (std::vector<bool>{false, true, true, false}));
}
