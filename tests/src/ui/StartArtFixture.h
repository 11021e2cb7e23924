#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MouseTouch.h"
#include "controller/ScreenSolution.h"
#include "controller/sound/SoundCtrller.h"
#include "core/Ticker.h"
#include "runtime/assets/AssetMisses.h"
#include "runtime/assets/ClassRegistry.h"
#include "runtime/assets/PackageLoader.h"
#include "runtime/app/MainQueue.h"
#include "runtime/sound/RecordingSoundBackend.h"
#include "runtime/testing/Harness.h"
#include "ui/StartClasses.h"
#include "vo/GameData.h"

// A headless run of the app's own start-up art: the real built packages "main" and "sound" from
// build/assets, the recording sound backend, touch input, the stage fit and the frame ticker on the stage.
// A test fails when the code asked the art for anything it does not have.
class StartArtFixture : public ::testing::Test {
 protected:
  explicit StartArtFixture(int width = 1920, int height = 1080) : h(width, height) {}

  void SetUp() override {
    rt::MainQueue::instance().drain();
    rt::PackageLoader::setRoot(QUILL_ASSETS);
    registerStartClasses();
    auto main = rt::PackageLoader::loadSync("main");
    ASSERT_TRUE(main.ok()) << main.error;
    rt::ClassRegistry::instance().addPackage(main.package);  // again, should an earlier test have cleared it
    auto library = rt::PackageLoader::loadSync("sound");
    ASSERT_TRUE(library.ok()) << library.error;
    sound = std::make_shared<rt::RecordingSoundBackend>();
    std::map<std::string, std::string> files;
    for (const auto& id : library.package->soundIds()) files[id] = library.package->soundFile(id);
    sound->setLibrary(files);
    rt::Sound::setBackend(sound);
    MouseTouch::init(h.stage(), "Linux", true);
    ScreenSolution::getInstance().init(h.stage(), 1920, 1080);
    Ticker::getInstance().init(h.stage());
    GameData::stage = h.stagePtr();
    GameData::lang = GameData::LANG_EN;
    missesAtStart = rt::AssetMisses::count();
  }

  void TearDown() override {
    // Every child, frame, label and symbol that the code asked for is in the art.
    for (size_t i = missesAtStart; i < rt::AssetMisses::count(); ++i)
      ADD_FAILURE() << rt::AssetMisses::describe(rt::AssetMisses::all()[i]);
    SoundCtrller::getInstance().stopAllFxs();
    GameData::stage.reset();
    GameData::lang = GameData::LANG_EN;
    rt::Sound::setBackend(nullptr);
    rt::MainQueue::instance().drain();
  }

  template <class T>
  std::shared_ptr<T> make(const std::string& symbol) {
    auto made = rt::ClassRegistry::instance().create<T>(symbol);
    EXPECT_TRUE(made) << symbol << " is not built as the class it links to";
    return made;
  }

  // Ids of the sounds that started since `mark`.
  std::vector<std::string> played(size_t mark = 0) const {
    std::vector<std::string> ids;
    for (const auto& p : sound->playedSince(mark)) ids.push_back(p.name);
    return ids;
  }

  // Counts the events of one type that reach the stage.
  struct EventCount : rt::Object {
    int count = 0;
    std::unique_ptr<rt::Event> last;
    void listen(rt::EventDispatcher& on, const std::string& type) {
      on.addEventListener(
          type,
          [this](rt::Event& e) {
            ++count;
            last = e.clone();
          },
          this);
    }
  };

  rt::Harness h;
  std::shared_ptr<rt::RecordingSoundBackend> sound;
  size_t missesAtStart = 0;
};
