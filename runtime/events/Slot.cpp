/*
 * Builds slots from plain functions, calls slots of either kind, and reports payloads that fit no
 * handler. A call first locks the life token, when there is a receiver, and then invokes a copy of
 * the stored function.
 */
#include "runtime/events/Slot.h"

#include <atomic>

#include "runtime/log/Log.h"

namespace rt {

namespace {

SlotMismatchHandler& mismatchHandler() {
  static SlotMismatchHandler handler;
  return handler;
}

}  // namespace

SlotMismatchHandler setSlotMismatchHandler(SlotMismatchHandler handler) {
  SlotMismatchHandler previous = std::move(mismatchHandler());
  mismatchHandler() = std::move(handler);
  return previous;
}

void reportSlotMismatch(const std::type_info& wanted, const std::type_info& given) {
  std::string message = "payload of type " + demangledName(given) + " does not fit a handler of " +
                        demangledName(wanted) + "; call skipped";
  logError("Slot", message);
  if (const SlotMismatchHandler& handler = mismatchHandler()) handler(message);
}

Slot Slot::of(std::function<void(const Payload&)> fn, const Object* owner) {
  static std::atomic<unsigned long long> nextKey{1};
  Slot s;
  if (!fn) return s;
  s.hasReceiver_ = owner != nullptr;
  s.receiver_ = const_cast<Object*>(owner);
  if (owner) s.life_ = owner->lifeToken();
  // Two std::function objects cannot be compared, so a fresh number serves as the identity; copies
  // of the slot carry it and stay equal.
  unsigned long long key = nextKey++;
  std::memcpy(s.key_.data(), &key, sizeof(key));
  // Member slots store the type of their pointer here, so a counter value never matches one of
  // their keys.
  s.keyType_ = &typeid(void);
  s.invoke_ = [fn = std::move(fn)](Object*, const Payload& p) { fn(p); };
  return s;
}

void Slot::operator()(const Payload& payload) const {
  if (!invoke_) return;
  if (!hasReceiver_) {
    invoke_(nullptr, payload);
    return;
  }
  auto token = life_.lock();
  // A slot made by method with a null receiver has an empty token and also stops here.
  if (!token) return;
  // Keep the receiver alive while it runs, should the call drop its last owner.
  std::shared_ptr<Object> keep = receiver_->weak_from_this().lock();
  Invoker invoke = invoke_;  // the slot itself may be erased by the call
  invoke(receiver_, payload);
}

}  // namespace rt
