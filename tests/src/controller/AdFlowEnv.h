#pragma once
#include <memory>
#include <string>

#include "ane/AirGDT/AirGDT.h"
#include "controller/GDTController.h"
#include "controller/sound/SoundCtrller.h"
#include "core/Ticker.h"
#include "runtime/assets/Package.h"
#include "runtime/assets/PackageLoader.h"
#include "runtime/ads/HouseAds.h"
#include "runtime/app/MainQueue.h"
#include "runtime/sound/RecordingSoundBackend.h"
#include "runtime/sound/Sound.h"
#include "runtime/system/System.h"
#include "runtime/testing/Harness.h"
#include "tests/src/ane/AirGDT/FakeAdComponent.h"
#include "vo/GameData.h"

// The ad flow's surroundings in a headless run: a harness stage that GameData knows, the frame ticker, the
// recording sound backend with the real sound library, no dialogs or exit hooks, and a fresh ad flow.
// Tests pick the native side: the scripted fake (useFake) or the desktop house-ad component (useHouseAds);
// with neither the bridge is unsupported. Everything is undone at the end.
struct AdFlowEnv {
  rt::Harness h;
  std::shared_ptr<rt::RecordingSoundBackend> sound = std::make_shared<rt::RecordingSoundBackend>();
  std::shared_ptr<FakeAdComponent> fake;

  AdFlowEnv() {
    rt::MainQueue::instance().drain();
    rt::System::reset();
    GameData::stage = h.stagePtr();
    Ticker::getInstance().init(h.stage());
    auto library = rt::PackageLoader::loadSync(QUILL_ASSETS "/sound");
    if (library.ok()) {
      auto package = library.package;
      sound->setLibrary([package](const std::string& id) -> std::optional<std::string> {
        std::string file = package->soundFile(id);
        if (file.empty()) return std::nullopt;
        return file;
      });
    }
    rt::Sound::setBackend(sound);
    resetFlow();
  }
  ~AdFlowEnv() {
    resetFlow();
    FakeAdComponent::uninstall();
    rt::NativeExtension::unregisterAll();
    SoundCtrller::getInstance().stopAllFxs();
    SoundCtrller::getInstance().adMute(false);
    SoundCtrller::getInstance().autoMute(false);
    rt::Sound::setBackend(nullptr);
    rt::System::reset();
    GameData::stage.reset();
    rt::MainQueue::instance().drain();
  }

  static void resetFlow() {
    GDTController::instance.reset();
    AirGDT::dispose();
  }
  void useFake() { fake = FakeAdComponent::install(); }
  void useHouseAds(uint32_t splashMs, uint32_t videoMs) {
    rt::HouseAds::registerComponent(AirGDT::EXTENSION_ID);
    rt::HouseAds::setStage(h.stagePtr());
    rt::HouseAds::setSplashMs(splashMs);
    rt::HouseAds::setVideoMs(videoMs);
  }
  // A report of the fake native side, delivered as between two frames.
  void report(const nlohmann::json& level) {
    fake->report(level);
    h.frames(1);
  }
  void videoClosed(bool watched) {
    report({{"type", "video"}, {"action", "complete"}, {"complete", watched ? "true" : "false"}});
  }
};
