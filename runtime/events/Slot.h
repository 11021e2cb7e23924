#pragma once
#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "runtime/events/Object.h"

namespace rt {

class Event;
void reportSlotMismatch(const std::type_info& wanted, const std::type_info& given);

// What becomes of a payload that fits no handler (a programming error): by default an error line is logged
// and the call is skipped, so a shipped app carries on. Tests and scenario runs install a handler that fails
// them. Returns the previous handler; an empty one restores the default.
using SlotMismatchHandler = std::function<void(const std::string& message)>;
SlotMismatchHandler setSlotMismatchHandler(SlotMismatchHandler handler);

// A callback: a member function together with its receiver, or a plain function with an optional owner.
// Two slots are equal when they name the same member function on the same receiver (functions made with
// `Slot::of` are equal only to their own copies). A slot whose receiver or owner is destroyed never calls.
//
// The payload is a std::any. A method taking T (or const T&, T&) receives the payload when it holds a T,
// a T* or a shared_ptr<T>; a method deriving its argument from Event receives it through a dynamic cast
// of the Event* the payload holds; a method taking std::any receives the payload itself; a method with no
// argument ignores it. A payload that fits none of these goes to the mismatch handler and the call is
// skipped.
class Slot {
 public:
  using Payload = std::any;
  using Invoker = std::function<void(Object*, const Payload&)>;

  Slot() = default;

  // A plain function. With an owner, the slot stops calling once the owner is destroyed.
  static Slot of(std::function<void(const Payload&)> fn, const Object* owner = nullptr);

  template <class C, class R, class... A>
  static Slot method(R (C::*m)(A...), C* receiver);

  explicit operator bool() const { return static_cast<bool>(invoke_); }
  // False once the receiver or owner is gone (a free function without owner is always alive).
  bool alive() const { return invoke_ && (!hasReceiver_ || !life_.expired()); }
  const Object* receiver() const { return receiver_; }

  // Calls the function when alive; keeps the receiver alive for the duration of the call.
  void operator()(const Payload& payload = {}) const;

  bool operator==(const Slot& o) const {
    return receiver_ == o.receiver_ && key_ == o.key_ && keyType_ == o.keyType_ &&
           static_cast<bool>(invoke_) == static_cast<bool>(o.invoke_);
  }

 private:
  template <class T>
  static const std::remove_cvref_t<T>* extract(const Payload& p);

  Object* receiver_ = nullptr;
  bool hasReceiver_ = false;
  std::weak_ptr<const void> life_;
  std::array<unsigned char, 2 * sizeof(void*)> key_{};
  const std::type_info* keyType_ = nullptr;
  Invoker invoke_;
};

template <class T>
const std::remove_cvref_t<T>* Slot::extract(const Payload& p) {
  using D = std::remove_cvref_t<T>;
  if (auto v = std::any_cast<D>(&p)) return v;
  if (auto v = std::any_cast<D*>(&p)) return *v;
  if (auto v = std::any_cast<const D*>(&p)) return *v;
  if (auto v = std::any_cast<std::shared_ptr<D>>(&p)) return v->get();
  if constexpr (std::is_base_of_v<Event, D> && !std::is_same_v<Event, D>) {
    if (auto v = std::any_cast<Event*>(&p)) return dynamic_cast<const D*>(*v);
  }
  return nullptr;
}

template <class C, class R, class... A>
Slot Slot::method(R (C::*m)(A...), C* receiver) {
  static_assert(sizeof...(A) <= 1, "a slot method takes at most one argument, the payload");
  static_assert(std::is_base_of_v<Object, C>, "a slot receiver derives from rt::Object");
  static_assert(sizeof(m) <= 2 * sizeof(void*), "member pointer too large");
  Slot s;
  s.receiver_ = receiver;
  s.hasReceiver_ = true;
  if (receiver) s.life_ = receiver->lifeToken();
  std::memcpy(s.key_.data(), &m, sizeof(m));
  s.keyType_ = &typeid(m);
  s.invoke_ = [m](Object* obj, const Payload& payload) {
    C* self = static_cast<C*>(obj);
    if constexpr (sizeof...(A) == 0) {
      (self->*m)();
      (void)payload;
    } else {
      using Arg = std::tuple_element_t<0, std::tuple<A...>>;
      using D = std::remove_cvref_t<Arg>;
      if constexpr (std::is_same_v<D, std::any>) {
        (self->*m)(payload);
      } else {
        const D* v = extract<Arg>(payload);
        if (!v) {
          reportSlotMismatch(typeid(D), payload.type());
          return;
        }
        (self->*m)(const_cast<D&>(*v));
      }
    }
  };
  return s;
}

// rt::slot(&Class::method, this): the one way the app names a (method, receiver) callback.
template <class C, class R, class... A>
Slot slot(R (C::*m)(A...), C* receiver) {
  return Slot::method(m, receiver);
}

}  // namespace rt
