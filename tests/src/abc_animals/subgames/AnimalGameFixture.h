#pragma once
#include <memory>
#include <string>
#include <vector>

#include "tests/src/subgames/GameFixture.h"

// An animal game of class Game on its built package (named by package()), with the animal games' seed and
// the helpers their tests share; the hosting is GameFixture's.
template <class Game>
class AnimalGameFixture : public GameFixture<Game> {
 protected:
  using Base = GameFixture<Game>;

  virtual const char* package() const = 0;
  uint32_t seed() const override { return 7; }
  std::string packageName() const override { return package(); }

  // Today's tasks are these three idxs; false when the run's controller has drawn others already.
  bool todaysTasks(std::vector<int> idxs) {
    auto& tasks = DailyTaskController::getInstance();
    if (tasks.date().empty()) {
      Base::todaysTasks(idxs);
      return true;
    }
    for (int idx : idxs) {
      bool found = false;
      for (const auto& t : tasks.getTaskInfo()) found = found || t.taskId == DailyTaskVo::kIdBase + idx;
      if (!found) return false;
    }
    return true;
  }

  template <class T = rt::MovieClip>
  std::shared_ptr<T> child(const std::string& name) const {
    return this->clip->template getChild<T>(name);
  }
  // Stage point of an object's position in its parent.
  rt::Point at(const std::shared_ptr<rt::DisplayObject>& o) const {
    auto parent = o->parent();
    return parent ? parent->localToGlobal({o->x(), o->y()}) : rt::Point{o->x(), o->y()};
  }
  void tapAt(rt::Point p, int id = 1) { this->h.tap(p.x, p.y, id); }
  bool live(const std::string& id) const { return SoundCtrller::getInstance().liveFx(id) != nullptr; }
};
