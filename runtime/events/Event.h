#pragma once
#include <memory>
#include <optional>
#include <string_view>
#include <string>

namespace rt {

class EventDispatcher;

enum class EventPhase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

// A display-tree event. Dispatch fills target, currentTarget and phase; handlers may stop it.
class Event {
 public:
  static constexpr const char* ADDED = "added";
  static constexpr const char* REMOVED = "removed";
  static constexpr const char* ADDED_TO_STAGE = "addedToStage";
  static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
  static constexpr const char* ENTER_FRAME = "enterFrame";
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* RESIZE = "resize";
  static constexpr const char* ACTIVATE = "activate";
  static constexpr const char* DEACTIVATE = "deactivate";
  static constexpr const char* CHANGE = "change";
  static constexpr const char* IO_ERROR = "ioError";

  explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
      : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}
  virtual ~Event() = default;

  const std::string& type() const { return type_; }
  bool bubbles() const { return bubbles_; }
  bool cancelable() const { return cancelable_; }
  EventPhase eventPhase() const { return phase_; }
  EventDispatcher* target() const { return target_; }
  EventDispatcher* currentTarget() const { return currentTarget_; }

  void stopPropagation() { stopped_ = true; }
  void stopImmediatePropagation() { stopped_ = stoppedNow_ = true; }
  void preventDefault() {
    if (cancelable_) prevented_ = true;
  }
  bool isDefaultPrevented() const { return prevented_; }

  // A fresh copy for a new dispatch (subclasses keep their data).
  virtual std::unique_ptr<Event> clone() const { return std::make_unique<Event>(*this); }
  virtual std::string toString() const;
  // Called before the listeners of each dispatcher on the path run (pointer events update their local point).
  virtual void enterCurrentTarget(EventDispatcher*) {}
  // A data field of the event as text (for scenario checks); events with data override it.
  virtual std::optional<std::string> field(std::string_view key) const { return std::nullopt; }

 private:
  friend class EventDispatcher;
  std::string type_;
  bool bubbles_;
  bool cancelable_;
  EventPhase phase_ = EventPhase::None;
  EventDispatcher* target_ = nullptr;
  EventDispatcher* currentTarget_ = nullptr;
  bool stopped_ = false;
  bool stoppedNow_ = false;
  bool prevented_ = false;
};

// Mouse and touch input. Mouse types carry touchPointID 0; touch types the finger's id.
class PointerEvent : public Event {
 public:
  static constexpr const char* MOUSE_DOWN = "mouseDown";
  static constexpr const char* MOUSE_MOVE = "mouseMove";
  static constexpr const char* MOUSE_UP = "mouseUp";
  static constexpr const char* CLICK = "click";
  static constexpr const char* TOUCH_BEGIN = "touchBegin";
  static constexpr const char* TOUCH_MOVE = "touchMove";
  static constexpr const char* TOUCH_END = "touchEnd";
  static constexpr const char* TOUCH_TAP = "touchTap";

  PointerEvent(std::string type, double stageX, double stageY, int touchPointID = 0, bool isPrimary = true)
      : Event(std::move(type), true, false),
        stageX(stageX), stageY(stageY), touchPointID(touchPointID), isPrimaryTouchPoint(isPrimary) {}

  std::unique_ptr<Event> clone() const override { return std::make_unique<PointerEvent>(*this); }
  bool isTouch() const;
  void enterCurrentTarget(EventDispatcher* current) override;

  double stageX;
  double stageY;
  double localX = 0;  // in the current target's space, updated at each listener
  double localY = 0;
  int touchPointID;
  bool isPrimaryTouchPoint;
};

// Back and Home keys (the device keys; Escape and Home on a desktop).
class KeyEvent : public Event {
 public:
  static constexpr const char* KEY_DOWN = "keyDown";
  enum class Key { Back, Home, Other };
  KeyEvent(std::string type, Key key) : Event(std::move(type), true, true), key(key) {}
  std::unique_ptr<Event> clone() const override { return std::make_unique<KeyEvent>(*this); }
  Key key;
};

}  // namespace rt
