/*
 * Collects what a game starts while it runs, so that one close() can undo it. Listeners, delayed
 * calls and tweened objects are forgotten once cancelled, so the same object can collect again
 * afterwards.
 */
#include "subgames/GameCleanup.h"

#include "controller/sound/SoundCtrller.h"
#include "runtime/anim/Tween.h"

void GameCleanup::listen(rt::EventDispatcher& target, const std::string& pointerType, const rt::Slot& handler) {
  touches_.addItem(target, pointerType, handler);
}

void GameCleanup::unlisten(rt::EventDispatcher& target, const std::string& pointerType, const rt::Slot& handler) {
  touches_.removeItem(target, pointerType, handler);
}

void GameCleanup::tweens(const std::shared_ptr<rt::DisplayObject>& object) {
  if (object) tweened_.push_back(object);
}

void GameCleanup::sounds(std::initializer_list<const char*> ids) {
  for (const char* id : ids) sounds_.emplace_back(id);
}

void GameCleanup::sounds(const std::vector<std::string>& ids) { sounds_.insert(sounds_.end(), ids.begin(), ids.end()); }

rt::Tween GameCleanup::later(double ms, rt::Slot call) {
  // Finished calls are dropped here, so a game that keeps scheduling does not grow the list
  // without end.
  std::erase_if(calls_, [](const rt::Tween& t) { return !t.active(); });
  calls_.push_back(rt::Tween::delayedCall(ms, std::move(call)));
  return calls_.back();
}

void GameCleanup::close() {
  touches_.clear();
  for (auto& call : calls_) call.kill();
  calls_.clear();
  for (auto& weak : tweened_) {
    if (auto object = weak.lock()) rt::Tween::killTweensOf(object);
  }
  tweened_.clear();
  auto& sound = SoundCtrller::getInstance();
  // The ids stay registered, so a later close() stops these sounds again without a new sounds()
  // call.
  for (const auto& id : sounds_) sound.stopFx(id);
}
