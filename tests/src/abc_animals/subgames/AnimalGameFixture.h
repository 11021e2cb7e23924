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
#include "runtime/app/Random.h"
#include "runtime/app/WallClock.h"
#include "runtime/assets/PackageLoader.h"
#include "runtime/sound/RecordingSoundBackend.h"
#include "runtime/store/Store.h"
#include "runtime/testing/Harness.h"
#include "vo/DailyTaskVo.h"

// An animal game of class Game on its built package, hosted as the game host does (the clip in the design
// coordinates of a stage of the chosen size), with touch input through the stage's real hit testing, the
// frame ticker, an in-memory store and the recording sound backend over the built sound library. The game is
// built in SetUp from the seed of seed(), after prepare() (a test writes a store there).
template <class Game>
class AnimalGameFixture : public ::testing::Test {
 protected:
  struct Events : rt::Object {
    int completes = 0;
    void onComplete() { ++completes; }
  };

  virtual const char* package() const = 0;
  virtual uint32_t seed() const { return 7; }
  virtual rt::Point stageSize() const { return {1920, 1080}; }
  virtual void prepare() {}

  void SetUp() override {
    rt::MainQueue::instance().drain();
    rt::Store::resetForTests();
    rt::Store::setDataDir(":memory:");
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

    auto loaded = rt::PackageLoader::loadSync(package());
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
    game = SubGame::make<Game>(clip);
    game->addEventListener(rt::Event::COMPLETE, rt::slot(&Events::onComplete, &events));
  }

  void TearDown() override {
    if (game) game->destroy();
    OperatorHint::getInstance().stop();
    SoundCtrller::getInstance().stopAllFxs();
    rt::Sound::setBackend(nullptr);
    rt::MainQueue::instance().drain();
    rt::Store::resetForTests();
  }

  // Today's tasks are these three idxs; false when the run's controller has drawn others already (the
  // controller reads its store once per run, so only the first such test of a run can choose).
  bool todaysTasks(std::vector<int> idxs) {
    auto& tasks = DailyTaskController::getInstance();
    if (!tasks.date().empty()) {
      for (int idx : idxs) {
        bool found = false;
        for (const auto& t : tasks.getTaskInfo()) found = found || t.taskId == DailyTaskVo::kIdBase + idx;
        if (!found) return false;
      }
      return true;
    }
    auto store = rt::Store::open(DailyTaskController::STORE_NAME);
    nlohmann::json list = nlohmann::json::array();
    for (int idx : idxs) list.push_back(DailyTaskVo::fresh(idx).toJson());
    store->data() = {{"version", "1"}, {"date", rt::WallClock::dayText(rt::WallClock::localNow())}, {"tasks", list}};
    tasks.init();
    return true;
  }
  bool taskDone(int taskId) const {
    for (const auto& t : DailyTaskController::getInstance().getTaskInfo()) {
      if (t.taskId == taskId) return t.complete;
    }
    return false;
  }

  template <class T = rt::MovieClip>
  std::shared_ptr<T> child(const std::string& name) const {
    return clip->getChild<T>(name);
  }
  // Stage point of a point of the game's clip, and of an object's position in its parent.
  rt::Point onStage(rt::Point p) const { return clip->localToGlobal(p); }
  rt::Point at(const std::shared_ptr<rt::DisplayObject>& o) const {
    auto parent = o->parent();
    return parent ? parent->localToGlobal({o->x(), o->y()}) : rt::Point{o->x(), o->y()};
  }
  void tapAt(rt::Point p, int id = 1) { h.tap(p.x, p.y, id); }

  std::vector<std::string> played(size_t mark = 0) const {
    std::vector<std::string> names;
    for (const auto& p : sound->playedSince(mark)) names.push_back(p.name);
    return names;
  }
  bool playedSince(size_t mark, const std::string& id) const {
    auto names = played(mark);
    return std::find(names.begin(), names.end(), id) != names.end();
  }
  bool live(const std::string& id) const { return SoundCtrller::getInstance().liveFx(id) != nullptr; }

  rt::Harness h;
  std::shared_ptr<rt::RecordingSoundBackend> sound;
  std::shared_ptr<rt::MovieClip> clip;
  std::shared_ptr<rt::DisplayContainer> host;
  std::shared_ptr<Game> game;
  Events events;
};
