#pragma once
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "AppClasses.h"
#include "runtime/assets/ClassRegistry.h"
#include "runtime/assets/PackageLoader.h"
#include "runtime/ads/HouseAds.h"
#include "runtime/sound/RecordingSoundBackend.h"
#include "runtime/app/RunOptions.h"
#include "runtime/store/Store.h"
#include "runtime/testing/Harness.h"

// The app started headless for a benchmark: in-memory stores, the recording sound backend, the house ads with
// a video that may close at once, the real built packages, the shell on the stage. Times are real milliseconds.
struct BenchApp {
  using Clock = std::chrono::steady_clock;

  explicit BenchApp(const std::string& assets) : harness(1920, 1080) {
    rt::RunOptions options;
    options.assetsDir = assets;
    options.headless = true;
    options.ads = "house";
    rt::RunOptions::setCurrent(options);
    rt::Store::setDataDir(":memory:");
    rt::PackageLoader::setRoot(assets);
    rt::Sound::setBackend(std::make_shared<rt::RecordingSoundBackend>());
    registerAppClasses();
    rt::HouseAds::registerComponent();
    rt::HouseAds::setStage(harness.stagePtr());
    rt::HouseAds::setSplashMs(0);
    rt::HouseAds::setVideoMs(0);
    harness.setNetworkWait(kLoadWaitMs);
    ok = rt::PackageLoader::loadSync("main").ok();
    if (ok) shell = rt::ClassRegistry::instance().create("MainApp");
    ok = ok && shell;
    if (ok) harness.stage().addChild(shell);
  }
  ~BenchApp() { rt::Sound::setBackend(nullptr); }

  static double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
  }
  static double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
  }

  static constexpr double kLoadWaitMs = 3000;
  rt::Harness harness;
  std::shared_ptr<rt::DisplayObject> shell;
  bool ok = false;
};
