#include "MouseTouch.h"

#include <cmath>
#include <map>

#include "runtime/app/Timers.h"
#include "log.h"

namespace {

struct Mapping {
  const char* pointer;
  const char* touch;
};

constexpr Mapping kTouchNames[] = {
    {rt::PointerEvent::MOUSE_DOWN, rt::PointerEvent::TOUCH_BEGIN},
    {rt::PointerEvent::MOUSE_MOVE, rt::PointerEvent::TOUCH_MOVE},
    {rt::PointerEvent::MOUSE_UP, rt::PointerEvent::TOUCH_END},
    {rt::PointerEvent::CLICK, rt::PointerEvent::TOUCH_TAP},
    {MouseTouch::ROLL_OUT, MouseTouch::TOUCH_OUT},
    {MouseTouch::ROLL_OVER, MouseTouch::TOUCH_OVER},
};

// A hooked object: the pending timer that gives it its input back, and the input flags it had before.
struct Hook {
  rt::Timers::Id timer;
  bool mouseEnabled;
  bool mouseChildren;
};

// Keyed by display object id (never reused).
std::map<uint64_t, Hook>& hooks() {
  static std::map<uint64_t, Hook> table;
  return table;
}

constexpr double kMsPerSecond = 1000;

// The end of a hook: the object takes pointer input again as it did before.
void restoreInput(rt::DisplayObject& target, uint64_t key) {
  auto found = hooks().find(key);
  if (found == hooks().end()) return;
  target.setMouseEnabled(found->second.mouseEnabled);
  if (auto* c = dynamic_cast<rt::DisplayContainer*>(&target)) c->setMouseChildren(found->second.mouseChildren);
  hooks().erase(found);
}

}  // namespace

void MouseTouch::init(rt::Stage& stage, const std::string& osName, bool deviceHasTouch) {
  touchMode_ = osName.find("Windows") == std::string::npos && deviceHasTouch;
  stage.setInputMode(touchMode_ ? rt::Stage::InputMode::Touch : rt::Stage::InputMode::Mouse);
  if (touchMode_) log("MouseTouch", "MultiTouch 启用");
}

std::string MouseTouch::eventType(const std::string& pointerType) {
  if (!touchMode_) return pointerType;
  for (const Mapping& m : kTouchNames) {
    if (pointerType == m.pointer) return m.touch;
  }
  return pointerType;
}

void MouseTouch::addEventListener(rt::EventDispatcher& target, const std::string& pointerType,
                                  const rt::Slot& handler) {
  target.addEventListener(eventType(pointerType), handler);
}

void MouseTouch::removeEventListener(rt::EventDispatcher& target, const std::string& pointerType,
                                     const rt::Slot& handler) {
  target.removeEventListener(eventType(pointerType), handler);
}

void MouseTouch::hookTouch(rt::DisplayObject& target, double seconds) {
  double ms = std::isfinite(seconds) && seconds > 0 ? seconds * kMsPerSecond : 0;
  auto* container = dynamic_cast<rt::DisplayContainer*>(&target);
  uint64_t key = target.id();
  auto& table = hooks();
  auto it = table.find(key);
  if (it != table.end()) {
    rt::Timers::instance().cancel(it->second.timer);  // hooked again: the wait starts afresh
  } else {
    it = table.emplace(key, Hook{0, target.mouseEnabled(), container && container->mouseChildren()}).first;
  }
  target.setMouseEnabled(false);
  if (container) container->setMouseChildren(false);
  rt::DisplayObject* self = &target;
  // The slot is owned by the target: it never runs once the target is gone, so `self` is valid when it does.
  auto give = [self, key](const rt::Slot::Payload&) { restoreInput(*self, key); };
  it->second.timer = rt::Timers::instance().after(ms, rt::Slot::of(give, &target));
}
