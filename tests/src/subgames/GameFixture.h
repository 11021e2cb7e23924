#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MouseTouch.h"
#include "abc_food/subgames/SubGame.h"
#include "controller/DailyTaskController.h"
#include "controller/MultiDragManager.h"
#include "controller/OperatorHint.h"
#include "controller/ScreenSolution.h"
#include "controller/sound/SoundCtrller.h"
#include "core/Ticker.h"
#include "runtime/app/MainQueue.h"
#include "runtime/app/WallClock.h"
#include "runtime/app/Random.h"
#include "runtime/assets/PackageLoader.h"
#include "runtime/sound/RecordingSoundBackend.h"
#include "runtime/store/Store.h"
#include "runtime/testing/Harness.h"
#include "tests/support/TodaysTasks.h"
#include "vo/DailyTaskVo.h"

// A game of class Game on its built package, hosted as the game host does (the clip in the design
// coordinates of a stage of stageSize(), 1920 x 1080 unless overridden), with touch input through the stage's
// real hit testing, the idle hint watching it, the frame ticker, an in-memory store with fresh daily tasks and
// the recording sound backend over the built sound library. The game is built in SetUp (after seed() seeded
// the random source and prepare() ran) and destroyed in TearDown.
template <class Game>
class GameFixture : public ::testing::Test {
 protected:
  struct Events : rt::Object {
    int completes = 0;
    void onComplete() { ++completes; }
  };

  explicit GameFixture(std::string package = {}) : package_(std::move(package)) {}

  void SetUp() override {
    rt::MainQueue::instance().drain();
    rt::Store::resetForTests();
    rt::Store::setDataDir(":memory:");
    DailyTaskController::getInstance() = DailyTaskController{};  // it reads its store once, on its first init
    rt::PackageLoader::setRoot(QUILL_ASSETS);
    rt::Random::instance().seed(seed());
    sound = std::make_shared<rt::RecordingSoundBackend>();
    auto library = rt::PackageLoader::loadSync("sound");
    ASSERT_TRUE(library.ok()) << library.error;
    std::map<std::string, std::string> files;
    for (auto& id : library.package->soundIds()) files[id] = library.package->soundFile(id);
    sound->setLibrary(files);
    rt::Sound::setBackend(sound);
    SoundCtrller::getInstance().stopAllFxs();

    rt::Point size = stageSize();
    h.stage().resize(static_cast<int>(size.x), static_cast<int>(size.y));
    MouseTouch::init(h.stage(), "Android", true);
    MultiDragManager::getInstance().setStage(h.stagePtr());
    Ticker::getInstance().init(h.stage());
    ScreenSolution::getInstance().init(h.stage(), 1920, 1080);
    OperatorHint::getInstance().init(h.stage());

    auto loaded = rt::PackageLoader::loadSync(packageName());
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    clip = std::dynamic_pointer_cast<rt::MovieClip>(loaded.package->root());
    ASSERT_NE(clip, nullptr);
    auto& fit = ScreenSolution::getInstance();
    host = std::make_shared<rt::DisplayContainer>();
    host->setScale(fit.scale);
    host->setPosition(fit.xOffset, fit.yOffset);
    host->addChild(clip);
    h.stage().addChild(host);
    prepare();
    build();
  }

  void TearDown() override {
    if (game) game->destroy();
    OperatorHint::getInstance().stop();
    SoundCtrller::getInstance().stopAllFxs();
    rt::Sound::setBackend(nullptr);
    rt::MainQueue::instance().drain();
    rt::Store::resetForTests();
  }

  virtual uint32_t seed() const { return 11; }
  virtual rt::Point stageSize() const { return {1920, 1080}; }
  // The package the game is built on: the one given to the constructor unless overridden.
  virtual std::string packageName() const { return package_; }
  // Runs before the game is built (a test fixture writes a store here).
  virtual void prepare() {}

  // Destroys the game in play, if any, and builds a new one on the same clip.
  void build() {
    if (game) game->destroy();
    game = SubGame::make<Game>(clip);
    game->addEventListener(rt::Event::COMPLETE, rt::slot(&Events::onComplete, &events));
  }

  // Stage point of a point of the game's clip, and of an object's origin.
  rt::Point onStage(rt::Point p) const { return clip->localToGlobal(p); }
  rt::Point stageOf(const rt::DisplayObject& object) const { return object.localToGlobal({0, 0}); }

  std::vector<std::string> played(size_t mark = 0) const {
    std::vector<std::string> names;
    for (const auto& p : sound->playedSince(mark)) names.push_back(p.name);
    return names;
  }
  bool playedSince(size_t mark, const std::string& id) const {
    auto names = played(mark);
    return std::find(names.begin(), names.end(), id) != names.end();
  }
  int timesPlayed(size_t mark, const std::string& id) const {
    auto names = played(mark);
    return static_cast<int>(std::count(names.begin(), names.end(), id));
  }

  // Today's daily tasks become the tasks of these idx (1..20), all open.
  void todaysTasks(const std::vector<int>& idxs) { setTodaysTasks(idxs); }
  static bool taskDone(int taskId) { return todaysTaskDone(taskId); }

  rt::Harness h;
  std::shared_ptr<rt::RecordingSoundBackend> sound;
  std::shared_ptr<rt::MovieClip> clip;
  std::shared_ptr<rt::DisplayContainer> host;
  std::shared_ptr<Game> game;
  Events events;

 private:
  std::string package_;
};
