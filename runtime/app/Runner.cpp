#include "runtime/app/Runner.h"

#include <SDL.h>

#include <chrono>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <thread>

#include "runtime/ads/HouseAds.h"
#include "runtime/app/FrameLoop.h"
#include "runtime/app/Random.h"
#include "runtime/app/WallClock.h"
#include "runtime/assets/PackageLoader.h"
#include "runtime/assets/SoundLibrary.h"
#include "runtime/log/Log.h"
#include "runtime/net/Http.h"
#include "runtime/render/Renderer.h"
#include "runtime/sound/MixerSoundBackend.h"
#include "runtime/sound/RecordingSoundBackend.h"
#include "runtime/store/Store.h"
#include "runtime/video/MpvVideoBackend.h"
#include "runtime/video/ScriptedVideoBackend.h"
#include "runtime/system/System.h"
#include "runtime/testing/Harness.h"
#include "runtime/testing/PlatformCommands.h"
#include "runtime/testing/ScenarioDriver.h"
#include "runtime/window/Dialog.h"
#include "runtime/window/SdlWindow.h"

namespace rt {

namespace {

constexpr const char* kSoundLibrary = "sound";
constexpr int kIdleFrames = 60;
constexpr const char* kUnsavedTitle = "Progress cannot be saved";
constexpr double kNetworkWaitMs = 3000;  // a headless frame waits this long at most for an answer in flight

// The viewer's sounds: the sound library, if the assets have one (the app loads its own).
void loadSoundLibrary() {
  auto result = PackageLoader::loadSync(kSoundLibrary);
  if (result.ok()) installSoundLibrary(*result.package);
}

void startServices(const RunOptions& options, const std::shared_ptr<Stage>& stage,
                   std::shared_ptr<SoundBackend> sound) {
  RunOptions::setCurrent(options);
  Store::setDataDir(options.dataDir.empty() ? Store::defaultDataDir() : options.dataDir);
  if (options.seed) Random::instance().seed(*options.seed);
  if (!options.lang.empty()) System::setLanguage(options.lang);
  if (!options.deviceMaker.empty()) System::setDeviceMaker(options.deviceMaker);
  System::onBeforeExit([] { Store::flushAll(); });
  Store::setUnsavedHandler([](const std::string& reason) { Dialog::inform(kUnsavedTitle, reason); });
  if (!options.now.empty() && !WallClock::setStart(options.now))
    logWarning("Runner", "--now ", options.now, " is not YYYY-MM-DDTHH:MM; using the real time");
  PackageLoader::setRoot(options.assetsDir);
  Sound::setBackend(sound);
  // Headless runs go on the manual clock, which a real decoder cannot follow: they play scripted videos.
  bool mpv = options.video.empty() ? !options.headless : options.video == "mpv";
  if (mpv) Videos::setBackend(std::make_shared<MpvVideoBackend>());
  else Videos::setBackend(std::make_shared<ScriptedVideoBackend>());
  if (options.ads == "house") {
    HouseAds::registerComponent();
    HouseAds::setStage(stage);
    HouseAds::setSplashMs(static_cast<uint32_t>(options.adSplashMs));
    HouseAds::setVideoMs(static_cast<uint32_t>(options.adVideoMs));
  }
}

// Every record with unwritten changes reaches the database before the process ends.
void stopServices() {
  Store::shutdown();
  Http::shutdown();
  Sound::setBackend(nullptr);
  Videos::setBackend(nullptr);
}

// Rasters and frames are large and come and go with what is shown. glibc's mmap threshold rises to the
// largest block freed so far, after which such blocks are carved from the heap, whose freed middle the
// process keeps: resident memory then climbs with every page change. A fixed threshold hands each large
// block back when it is freed.
void keepLargeBlocksApart() {
#ifdef __GLIBC__
  constexpr int kLargeBlock = 256 << 10;
  mallopt(M_MMAP_THRESHOLD, kLargeBlock);
#endif
}

}  // namespace

bool showPackage(const std::shared_ptr<Stage>& stage, const RunOptions& options) {
  loadSoundLibrary();
  auto result = PackageLoader::loadSync(options.package);
  if (!result.ok()) {
    logWarning("Runner", "cannot show package ", options.package, ": ", result.error);
    return false;
  }
  auto root = result.package->root();
  if (!root) return false;
  // Art drawn around its origin (a card, a button) is shown in the middle of the stage.
  Rect bounds = root->getBounds(root.get());
  if (bounds.x < 0 && bounds.y < 0) root->setPosition(stage->stageWidth() / 2.0, stage->stageHeight() / 2.0);
  stage->addChild(root);
  return true;
}

int runHeadless(const RunOptions& options, const SceneSetup& setup,
                const std::function<void(ScenarioDriver&)>& addCommands) {
  Harness harness(options.width, options.height);
  harness.setNetworkWait(kNetworkWaitMs);
  if (options.input == "mouse") harness.stage().setInputMode(Stage::InputMode::Mouse);
  startServices(options, harness.stagePtr(), std::make_shared<RecordingSoundBackend>());
  if (!setup(harness.stagePtr(), options)) return 1;
  if (options.script.empty()) {
    harness.frames(kIdleFrames);
    stopServices();
    return 0;
  }
  int rc = 0;
  {
    ScenarioDriver driver(harness, {.shotsDir = options.shotsDir});
    addPlatformCommands(driver);
    if (addCommands) addCommands(driver);
    rc = driver.runFile(options.script);
  }
  stopServices();
  return rc;
}

int runWindowed(const RunOptions& options, const SceneSetup& setup,
                const std::function<void(Stage&)>& afterFrame) {
  keepLargeBlocksApart();
  WindowOptions wo;
  if (options.sizeGiven) wo.width = options.width, wo.height = options.height;
  wo.fullscreen = options.fullscreen;
  wo.renderer = parseRendererChoice(options.renderer).value_or(RendererChoice::Auto);
  if (options.input == "touch") wo.inputMode = Stage::InputMode::Touch;
  if (options.input == "mouse") wo.inputMode = Stage::InputMode::Mouse;
  std::string error;
  auto window = SdlWindow::open(wo, &error);
  if (!window) {
    logError("Runner", "cannot open a window: ", error);
    return 1;
  }
  auto stage = std::make_shared<Stage>(window->width(), window->height());
  stage->setName("stage");
  stage->setInputMode(window->inputMode());  // before the app reads it at start-up
  auto mixer = std::make_shared<MixerSoundBackend>();
  std::shared_ptr<SoundBackend> sound = mixer;
  if (!mixer->ok()) {
    logWarning("Runner", "no audio device; sounds are silent");
    sound = std::make_shared<RecordingSoundBackend>();
  }
  Dialog::setMode(Dialog::Mode::MessageBox);  // before the app starts: a store warning may come at once
  startServices(options, stage, sound);
  if (!setup(stage, options)) return 1;

  Renderer renderer;
  FrameLoop loop(stage, Clock::current());
  loop.pollPlatform = [&] { return window->pollEvents(*stage) && !System::exitRequested(); };
  loop.render = [&] {
    Matrix toDevice = window->stageToDevice(*stage);
    if (window->usesGpu()) {
      window->present(renderer.buildDrawList(*stage, toDevice));
      return;
    }
    window->presentDrawn(
        [&](cairo_surface_t* target, bool kept) { return renderer.renderFrame(*stage, target, toDevice, kept); });
  };
  auto next = std::chrono::steady_clock::now();
  const auto frameTime = std::chrono::microseconds(static_cast<int64_t>(1e6 / FrameLoop::kFrameRate));
  while (loop.runFrame()) {
    if (afterFrame) afterFrame(*stage);
    // Vsync paces most displays; the sleep keeps 60 fps where it does not.
    next += frameTime;
    auto now = std::chrono::steady_clock::now();
    if (next > now) std::this_thread::sleep_until(next);
    else next = now;
  }
  stopServices();
  return 0;
}

}  // namespace rt
