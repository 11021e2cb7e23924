#pragma once
#include <functional>
#include <string>
#include <vector>

#include "runtime/events/Event.h"
#include "runtime/events/Slot.h"

namespace rt {

// Listeners per event type, with capture, target and bubble phases along eventParent().
// Registering the same (type, handler, phase) twice keeps one entry. Handlers run by descending
// priority, then registration order; a handler removed during a dispatch is not called afterwards,
// one added during a dispatch is called from the next dispatch on.
// Any dispatcher with an ENTER_FRAME listener receives that event once per frame (broadcastEnterFrame),
// whether or not it is on the stage.
class EventDispatcher : public Object {
 public:
  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;
  ~EventDispatcher() override;

  void addEventListener(const std::string& type, Slot handler, bool useCapture = false, int priority = 0);
  // A plain function handler; it can be removed only with removeAllEventListeners or by its owner dying.
  void addEventListener(const std::string& type, std::function<void(Event&)> fn, const Object* owner = nullptr,
                        bool useCapture = false, int priority = 0);
  void removeEventListener(const std::string& type, const Slot& handler, bool useCapture = false);
  void removeAllEventListeners();
  bool hasEventListener(const std::string& type) const;
  // True when this object or an ancestor would hear the type (any phase).
  bool willTrigger(const std::string& type) const;

  // Dispatches through capture, target and (when the event bubbles) bubble phases.
  // Returns false when a handler prevented the default.
  bool dispatchEvent(Event& event);
  bool dispatchEvent(Event&& event) { return dispatchEvent(event); }

  // Sees every event that reaches this dispatcher at its target or bubble phase, before its listeners
  // (the scenario driver watches the app's root with it). One observer; an empty function removes it.
  void setObserver(std::function<void(const Event&)> observer) { observer_ = std::move(observer); }

  // ENTER_FRAME to every live dispatcher that listens for it, in registration order.
  static void broadcastEnterFrame();

 protected:
  // The next dispatcher up the propagation path (a display object's parent), or null.
  virtual EventDispatcher* eventParent() const { return nullptr; }

 private:
  struct Entry {
    std::string type;
    Slot handler;
    bool capture;
    int priority;
    bool removed;
  };
  void invoke(Event& event, bool capturePhase);
  std::vector<std::shared_ptr<Entry>> entries_;
  std::function<void(const Event&)> observer_;
};

}  // namespace rt
