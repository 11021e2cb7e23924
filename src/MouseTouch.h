#pragma once
#include <string>

#include "runtime/display/Stage.h"
#include "runtime/events/Slot.h"

// Every pointer listener of the app is registered here. The mode is fixed once at start-up: touch mode takes
// separate touch points, so several fingers act at once; mouse mode takes the mouse. Handlers are registered
// under the pointer event names (mouseDown, mouseMove, mouseUp, click, rollOut, rollOver); in touch mode
// they hear the matching touch event instead (touchBegin, touchMove, touchEnd, touchTap, touchOut,
// touchOver), so one handler serves both and hears each press once. Any other name is registered as it is.
// A handler reads the stage point and the touch id of its event with stagePoint() and touchId(): the touch
// point's id for a touch event, MOUSE_ID (9999) for a mouse event.
class MouseTouch {
 public:
  static constexpr int MOUSE_ID = 9999;
  static constexpr const char* ROLL_OUT = "rollOut";
  static constexpr const char* ROLL_OVER = "rollOver";
  static constexpr const char* TOUCH_OUT = "touchOut";
  static constexpr const char* TOUCH_OVER = "touchOver";

  // Touch mode when the operating system's name does not contain "Windows" and the device reports touch
  // events: the stage then reports separate touch points and the debug log says so. Mouse mode otherwise,
  // and the stage reports the mouse. Called once by the shell before anything registers.
  static void init(rt::Stage& stage, const std::string& osName, bool deviceHasTouch);
  static bool isTouchMode() { return touchMode_; }

  // The event name a handler registered under `pointerType` hears in the current mode.
  static std::string eventType(const std::string& pointerType);
  static void addEventListener(rt::EventDispatcher& target, const std::string& pointerType, const rt::Slot& handler);
  static void removeEventListener(rt::EventDispatcher& target, const std::string& pointerType, const rt::Slot& handler);

  // The target (a container's children too) takes no pointer input for `seconds`, then takes it again as
  // it did before. Hooking it again while hooked restarts the wait. A negative or non-finite time counts as 0.
  static void hookTouch(rt::DisplayObject& target, double seconds);

  static int touchId(const rt::PointerEvent& e) { return e.isTouch() ? e.touchPointID : MOUSE_ID; }
  static rt::Point stagePoint(const rt::PointerEvent& e) { return {e.stageX, e.stageY}; }

 private:
  static inline bool touchMode_ = false;
};
