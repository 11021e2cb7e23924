/*
 * Stores listeners sorted by priority and carries an event from the outermost ancestor down to the
 * target and, when it bubbles, back up. dispatchEvent fixes the path first and calls invoke on its
 * dispatchers, which runs a snapshot of the matching entries, so handlers may add or remove
 * listeners meanwhile. A process-wide registry, filled by addEventListener, lists the dispatchers
 * that broadcastEnterFrame serves; its raw pointers are dereferenced only once the matching life
 * token has been locked.
 */
#include "runtime/events/EventDispatcher.h"

#include <algorithm>

namespace rt {

namespace {

// Dispatchers with ENTER_FRAME listeners, held weakly through their life tokens.
struct EnterFrameEntry {
  EventDispatcher* dispatcher;
  std::weak_ptr<const void> life;
};
// Never destroyed: dispatchers held by other statics unregister from it during exit.
std::vector<EnterFrameEntry>& enterFrameRegistry() {
  static auto* registry = new std::vector<EnterFrameEntry>();
  return *registry;
}

}  // namespace

// The registry entry must go before the address can be reused: a new dispatcher there would
// otherwise seem already registered and receive no frames.
EventDispatcher::~EventDispatcher() {
  auto& reg = enterFrameRegistry();
  std::erase_if(reg, [this](const EnterFrameEntry& e) { return e.dispatcher == this; });
}

void EventDispatcher::addEventListener(const std::string& type, Slot handler, bool useCapture, int priority) {
  if (!handler) return;
  for (auto& e : entries_) {
    if (!e->removed && e->type == type && e->capture == useCapture && e->handler == handler) return;
  }
  auto entry = std::make_shared<Entry>(Entry{type, std::move(handler), useCapture, priority, false});
  // Keep entries sorted by descending priority, registration order within a priority.
  auto pos = std::find_if(entries_.begin(), entries_.end(),
                          [&](const std::shared_ptr<Entry>& e) { return e->priority < priority; });
  // Inserting before the first lower priority keeps ties in order: a 5 added to 10, 5, 0 lands
  // just ahead of the 0.
  entries_.insert(pos, std::move(entry));
  if (type == Event::ENTER_FRAME) {
    auto& reg = enterFrameRegistry();
    bool known = std::any_of(reg.begin(), reg.end(), [this](const EnterFrameEntry& e) { return e.dispatcher == this; });
    if (!known) reg.push_back({this, lifeToken()});
  }
}

// Each call wraps the function in a slot with its own key, so adding the same function twice
// yields two entries.
void EventDispatcher::addEventListener(const std::string& type, std::function<void(Event&)> fn, const Object* owner,
                                       bool useCapture, int priority) {
  if (!fn) return;
  addEventListener(
      type,
      Slot::of(
          [fn = std::move(fn)](const Slot::Payload& p) {
            if (auto e = std::any_cast<Event*>(&p)) fn(**e);
          },
          owner),
      useCapture, priority);
}

void EventDispatcher::removeEventListener(const std::string& type, const Slot& handler, bool useCapture) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    auto& e = **it;
    if (!e.removed && e.type == type && e.capture == useCapture && e.handler == handler) {
      // An invoke in progress may still hold this entry in its snapshot; the mark is what makes it
      // skip the call.
      e.removed = true;
      entries_.erase(it);
      return;
    }
  }
}

void EventDispatcher::removeAllEventListeners() {
  for (auto& e : entries_) e->removed = true;
  entries_.clear();
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const std::shared_ptr<Entry>& e) { return e->type == type && e->handler.alive(); });
}

bool EventDispatcher::willTrigger(const std::string& type) const {
  for (const EventDispatcher* d = this; d; d = d->eventParent()) {
    if (d->hasEventListener(type)) return true;
  }
  return false;
}

void EventDispatcher::invoke(Event& event, bool capturePhase) {
  if (!capturePhase && observer_) {
    event.currentTarget_ = this;
    observer_(event);
  }
  // Snapshot: removals mark entries, additions wait for the next dispatch.
  std::vector<std::shared_ptr<Entry>> snapshot;
  for (auto& e : entries_) {
    if (e->type == event.type() && e->capture == capturePhase) snapshot.push_back(e);
  }
  if (snapshot.empty()) return;
  // A handler may drop the last owner of this dispatcher, and entries_ is still swept after the
  // loop.
  auto keep = weak_from_this().lock();
  event.currentTarget_ = this;
  event.enterCurrentTarget(this);
  for (auto& e : snapshot) {
    if (e->removed) continue;
    if (!e->handler.alive()) {
      e->removed = true;
      continue;
    }
    e->handler(Slot::Payload(&event));
    if (event.stoppedNow_) break;
  }
  std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return e->removed || !e->handler.alive(); });
}

bool EventDispatcher::dispatchEvent(Event& event) {
  event.target_ = this;
  event.stopped_ = event.stoppedNow_ = false;
  // The path holds its dispatchers alive for the whole dispatch, should a handler remove them.
  std::vector<std::shared_ptr<Object>> keepAlive;
  std::vector<EventDispatcher*> ancestors;
  for (EventDispatcher* d = eventParent(); d; d = d->eventParent()) {
    ancestors.push_back(d);
    keepAlive.push_back(d->weak_from_this().lock());
  }
  keepAlive.push_back(weak_from_this().lock());

  event.phase_ = EventPhase::Capturing;
  // ancestors runs from the nearest outward, so capture walks it backwards: for parent, root it
  // visits root, then parent.
  for (auto it = ancestors.rbegin(); it != ancestors.rend() && !event.stopped_; ++it) (*it)->invoke(event, true);
  if (!event.stopped_) {
    event.phase_ = EventPhase::AtTarget;
    invoke(event, true);
    // stopPropagation in a capture listener on the target still lets its other listeners run; only
    // stopImmediatePropagation blocks them.
    if (!event.stoppedNow_) invoke(event, false);
  }
  if (event.bubbles()) {
    event.phase_ = EventPhase::Bubbling;
    for (auto* d : ancestors) {
      if (event.stopped_) break;
      d->invoke(event, false);
    }
  }
  event.phase_ = EventPhase::None;
  event.currentTarget_ = nullptr;
  return !event.prevented_;
}

void EventDispatcher::broadcastEnterFrame() {
  auto& reg = enterFrameRegistry();
  std::erase_if(reg, [](const EnterFrameEntry& e) { return e.life.expired(); });
  // Handlers can register or destroy dispatchers, which changes reg; the copy keeps the iteration
  // valid and leaves newcomers for the next frame.
  auto snapshot = reg;
  for (auto& entry : snapshot) {
    auto token = entry.life.lock();
    if (!token) continue;
    if (!entry.dispatcher->hasEventListener(Event::ENTER_FRAME)) continue;
    Event e(Event::ENTER_FRAME);
    entry.dispatcher->dispatchEvent(e);
  }
  // removeEventListener leaves the registry alone, so dispatchers that stopped listening are
  // dropped here.
  std::erase_if(reg, [](const EnterFrameEntry& e) {
    auto token = e.life.lock();
    return !token || !e.dispatcher->hasEventListener(Event::ENTER_FRAME);
  });
}

}  // namespace rt
