#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/anim/Ease.h"
#include "runtime/events/Slot.h"

namespace rt {

class DisplayObject;
class TweenSequence;
struct TweenEntry;

// Property names (as DisplayObject::getProperty knows them) with their end values, or their start
// values for Tween::from.
using TweenProps = std::vector<std::pair<std::string, double>>;

struct TweenOptions {
  Ease ease;         // quadratic out unless named
  double delay = 0;  // ms before the tween starts moving
  Slot onComplete;   // runs after the end values are set
  Slot onUpdate;     // runs after every step with the eased progress (a double); value() ignores it
};

// The display object a tween moves, given as a pointer or a shared_ptr; tweens hold it weakly.
class TweenTarget {
 public:
  TweenTarget() = default;
  TweenTarget(DisplayObject* o) : object_(o) {}  // NOLINT: implicit on purpose
  template <class T>
  requires std::is_base_of_v<DisplayObject, T> TweenTarget(const std::shared_ptr<T>& o) : object_(o.get()) {}  // NOLINT
  DisplayObject* get() const { return object_; }

 private:
  DisplayObject* object_ = nullptr;
};

// A handle to a running tween, sequence or delayed call (see TweenEngine for how they run). Copies name the
// same tween; a handle never keeps a tween or its target alive.
//
// The replacement rule: when a tween starts moving (its delay over), every other tween of the same target
// stops moving the properties it takes over, and a tween left with no property is dropped together with
// its completion. Start values are read at that moment, not when the tween is made, so tweens chained in
// advance by delays (x to 100 in 500 ms, then x to 0 after a 500 ms delay) each run in turn. A sequence
// whose moving step loses all its properties is dropped whole.
//
// Bad input (no target, unknown property, NaN value, negative time) is reported on stderr: unknown
// properties and NaN values are left out, times count as 0, and a tween without target gives an empty
// handle.
class Tween {
 public:
  Tween() = default;  // empty: not active, kill() does nothing

  // Moves `props` of `target` from the values they have when it starts to the given ones over `ms`.
  //   rt::Tween::to(panel, 500, {{"y", 0}, {"alpha", 1}}, {.ease = rt::Ease::backOut(1.7), .delay = 200,
  //                 .onComplete = rt::slot(&Game::onShown, this)});
  static Tween to(TweenTarget target, double ms, TweenProps props, TweenOptions opts = {});
  // Sets `props` to the given values when it starts and moves them back to the values they had then.
  static Tween from(TweenTarget target, double ms, TweenProps props, TweenOptions opts = {});
  // Moves a plain value from `from` to `to`, passing each value (a double) to `onUpdate`. The tween
  // belongs to the slot's receiver: it ends silently once the receiver is gone, and killTweensOf(receiver)
  // kills it.
  static Tween value(double from, double to, double ms, Slot onUpdate, TweenOptions opts = {});
  static Tween value(double from, double to, double ms, std::function<void(double)> onUpdate, const Object* owner,
                     TweenOptions opts = {});
  // Calls `call` after `ms`; belongs to the slot's receiver like value().
  static Tween delayedCall(double ms, Slot call);
  // A queue of steps run one after another, on `target` (or on plain values and calls only, without
  // one); see TweenSequence.
  static TweenSequence sequence(TweenTarget target = {});

  // Kills every tween, sequence and delayed call belonging to `owner` (a target, or the receiver of a
  // targetless one); with `complete`, each first jumps to its end as kill(true) does.
  static void killTweensOf(const Object* owner, bool complete = false);
  template <class T>
  static void killTweensOf(const std::shared_ptr<T>& owner, bool complete = false) {
    killTweensOf(static_cast<const Object*>(owner.get()), complete);
  }
  // True while `owner` has a tween, sequence or delayed call still to run.
  static bool isTweening(const Object* owner);
  template <class T>
  static bool isTweening(const std::shared_ptr<T>& owner) {
    return isTweening(static_cast<const Object*>(owner.get()));
  }

  // True until the tween has ended, been killed or dropped.
  bool active() const;
  // Stops the tween where it is and drops it with its callbacks. With `complete`, its remaining steps
  // first jump to their ends in order: end values set, completions and calls run.
  void kill(bool complete = false);

  // Made by the functions above (a TweenEntry is the engine's own).
  explicit Tween(std::weak_ptr<TweenEntry> e) : entry_(std::move(e)) {}

 private:
  std::weak_ptr<TweenEntry> entry_;
};

// Builds a sequence step by step; the sequence starts on the next advance, and each step starts when the
// previous one has ended (a step's delay is a wait before it). Append the steps right where the sequence
// is made: steps added once it has ended are reported and ignored.
//   rt::Tween::sequence(star).to(200, {{"scaleX", 1.2}}).wait(100).to(200, {{"scaleX", 1}})
//       .call(rt::slot(&Game::onPulsed, this));
class TweenSequence {
 public:
  // Steps moving the sequence's target, as Tween::to / Tween::from (reported and ignored without target).
  TweenSequence& to(double ms, TweenProps props, TweenOptions opts = {});
  TweenSequence& from(double ms, TweenProps props, TweenOptions opts = {});
  TweenSequence& value(double from, double to, double ms, Slot onUpdate, TweenOptions opts = {});
  TweenSequence& wait(double ms);
  TweenSequence& call(Slot fn);

  Tween handle() const { return Tween(entry_); }
  operator Tween() const { return handle(); }  // NOLINT: implicit on purpose

 private:
  friend class Tween;
  explicit TweenSequence(std::weak_ptr<TweenEntry> e) : entry_(std::move(e)) {}
  std::shared_ptr<TweenEntry> open(const char* what) const;
  TweenSequence& move(const char* what, double ms, TweenProps&& props, TweenOptions&& opts, bool fromMode);
  std::weak_ptr<TweenEntry> entry_;
};

}  // namespace rt
