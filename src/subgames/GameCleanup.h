#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "controller/TouchInfos.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/DisplayObject.h"

// What a game registered and must cancel when it closes: its pointer listeners (through MouseTouch), the
// objects it tweens, its delayed calls and the sound ids it plays. close() removes the listeners, kills every
// tween, sequence and delayed call of those objects (without completions), cancels the delayed calls made
// with later() and stops those sounds; the objects are held weakly, so one that is gone is skipped. A game
// keeps one and calls close() from its destroy.
class GameCleanup {
 public:
  // Registers a pointer listener through MouseTouch and remembers it.
  void listen(rt::EventDispatcher& target, const std::string& pointerType, const rt::Slot& handler);
  void unlisten(rt::EventDispatcher& target, const std::string& pointerType, const rt::Slot& handler);
  void unlistenAll() { touches_.clear(); }

  // Objects whose tweens close() kills; a game may add the same object twice.
  void tweens(const std::shared_ptr<rt::DisplayObject>& object);
  // Sound ids that close() stops.
  void sounds(std::initializer_list<const char*> ids);
  void sounds(const std::vector<std::string>& ids);

  // Calls `call` after `ms` unless close() comes first (the call is also dropped once its receiver is gone).
  rt::Tween later(double ms, rt::Slot call);

  void close();

 private:
  TouchInfos touches_;
  std::vector<std::weak_ptr<rt::DisplayObject>> tweened_;
  std::vector<std::string> sounds_;
  std::vector<rt::Tween> calls_;
};
