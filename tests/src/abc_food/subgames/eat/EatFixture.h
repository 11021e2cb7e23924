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
#include "tests/src/subgames/GameFixture.h"

// The feed-the-rabbit game on the built package "swfs/eat" (see GameFixture).
class EatFixture : public GameFixture<EatGame> {
 protected:
  // Long enough for the three foods of an order to bounce in and settle.
  static constexpr double kSettleMs = 4000;
  // Long enough for the rabbit to eat and answer (animations and sounds).
  static constexpr double kAnswerMs = 4000;

  EatFixture() : GameFixture("swfs/eat") {}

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

  // Stage points of a food's position and of the mouth (offset by dx, dy).
  rt::Point at(const std::shared_ptr<rt::MovieClip>& f) const { return onStage({f->x(), f->y()}); }
  rt::Point mouth(double dx = 0, double dy = 0) const { return onStage({EatGame::kMouth.x + dx, EatGame::kMouth.y + dy}); }

  // Presses on the food's position (so the grip offset is 0), drags to `to` over `ms`, releases.
  void dragFood(const std::shared_ptr<rt::MovieClip>& f, rt::Point to, double ms = 300, int id = 1) {
    rt::Point from = at(f);
    h.drag(from.x, from.y, to.x, to.y, ms, id);
  }

  std::string rabbitLabel() const { return game->getRabbit()->clip()->currentLabel(); }

};
