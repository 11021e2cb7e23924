#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MouseTouch.h"
#include "abc_food/subgames/eat/EatGame.h"
#include "controller/MultiDragManager.h"
#include "controller/ScreenSolution.h"
#include "controller/sound/SoundCtrller.h"
#include "core/Ticker.h"
#include "runtime/assets/PackageLoader.h"
#include "runtime/app/MainQueue.h"
#include "runtime/app/Random.h"
#include "runtime/sound/RecordingSoundBackend.h"
#include "runtime/store/Store.h"
#include "runtime/testing/Harness.h"

// The feed-the-rabbit game on the built package "swfs/eat", hosted as the game host does (the clip in the
// design coordinates of a 1920 x 1080 stage), with touch input through the stage's real hit testing, the
// frame ticker, an in-memory store and the recording sound backend over the built sound library.
class EatFixture : public ::testing::Test {
 protected:
  // Long enough for the three foods of an order to bounce in and settle.
  static constexpr double kSettleMs = 4000;
  // Long enough for the rabbit to eat and answer (animations and sounds).
  static constexpr double kAnswerMs = 4000;

  struct Events : rt::Object {
    int completes = 0;
    void onComplete() { ++completes; }
  };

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

    MouseTouch::init(h.stage(), "Android", true);
    MultiDragManager::getInstance().setStage(h.stagePtr());
    Ticker::getInstance().init(h.stage());
    ScreenSolution::getInstance().init(h.stage(), 1920, 1080);

    auto package = rt::PackageLoader::loadSync("swfs/eat");
    ASSERT_TRUE(package.ok()) << package.error;
    clip = std::dynamic_pointer_cast<rt::MovieClip>(package.package->root());
    ASSERT_NE(clip, nullptr);
    auto& fit = ScreenSolution::getInstance();
    host = std::make_shared<rt::DisplayContainer>();
    host->setScale(fit.scale);
    host->setPosition(fit.xOffset, fit.yOffset);
    host->addChild(clip);
    h.stage().addChild(host);
    game = SubGame::make<EatGame>(clip);
    game->addEventListener(rt::Event::COMPLETE, rt::slot(&Events::onComplete, &events));
  }

  void TearDown() override {
    if (game) game->destroy();
    SoundCtrller::getInstance().stopAllFxs();
    rt::Sound::setBackend(nullptr);
    rt::MainQueue::instance().drain();
    rt::Store::resetForTests();
  }

  virtual uint32_t seed() const { return 11; }

  void startAndSettle() {
    game->onStart();
    h.wait(kSettleMs);
  }

  std::shared_ptr<rt::MovieClip> food(int n) const { return clip->getChild<rt::MovieClip>("food" + std::to_string(n)); }
  std::shared_ptr<rt::MovieClip> slot(int n) const { return clip->getChild<rt::MovieClip>("s" + std::to_string(n)); }
  std::shared_ptr<rt::MovieClip> slotMark(int n) const {
    return std::dynamic_pointer_cast<rt::MovieClip>(slot(n)->getChildAt(0));
  }
  // The food that shows the target, and the first one that does not.
  std::shared_ptr<rt::MovieClip> targetFood() const { return findFood(true); }
  std::shared_ptr<rt::MovieClip> otherFood() const { return findFood(false); }
  std::shared_ptr<rt::MovieClip> findFood(bool target) const {
    for (int n = 1; n <= EatGame::kFoods; ++n) {
      if ((food(n)->currentFrame() == game->target()) == target) return food(n);
    }
    return nullptr;
  }

  // Stage points of a point of the game's clip, of a food's position and of the mouth (offset by dx, dy).
  rt::Point onStage(rt::Point p) const { return clip->localToGlobal(p); }
  rt::Point at(const std::shared_ptr<rt::MovieClip>& f) const { return onStage({f->x(), f->y()}); }
  rt::Point mouth(double dx = 0, double dy = 0) const { return onStage({EatGame::kMouth.x + dx, EatGame::kMouth.y + dy}); }

  // Presses on the food's position (so the grip offset is 0), drags to `to` over `ms`, releases.
  void dragFood(const std::shared_ptr<rt::MovieClip>& f, rt::Point to, double ms = 300, int id = 1) {
    rt::Point from = at(f);
    h.drag(from.x, from.y, to.x, to.y, ms, id);
  }

  std::vector<std::string> played(size_t mark = 0) const {
    std::vector<std::string> names;
    for (const auto& p : sound->playedSince(mark)) names.push_back(p.name);
    return names;
  }
  bool playedSince(size_t mark, const std::string& id) const {
    auto names = played(mark);
    return std::find(names.begin(), names.end(), id) != names.end();
  }
  std::string rabbitLabel() const { return game->getRabbit()->clip()->currentLabel(); }

  rt::Harness h;
  std::shared_ptr<rt::RecordingSoundBackend> sound;
  std::shared_ptr<rt::MovieClip> clip;
  std::shared_ptr<rt::DisplayContainer> host;
  std::shared_ptr<EatGame> game;
  Events events;
};
