/*
 * Turns the public tween calls into TweenEntry records, each a list of steps with an optional
 * owner, and hands them to TweenEngine to run. Input is checked while steps are built, so bad
 * numbers are reported at the call that passed them. A delay becomes a separate wait step ahead of
 * the step it belongs to. Handles and sequence builders hold the entry weakly, so a builder can
 * append only while the entry is live.
 */
#include "runtime/anim/Tween.h"

#include <cmath>

#include "runtime/anim/TweenEngine.h"
#include "runtime/anim/TweenEntry.h"
#include "runtime/display/DisplayObject.h"

namespace rt {

namespace {

using Kind = TweenStep::Kind;

// A time in ms; NaN, infinite and negative times are reported and count as 0.
double checkedMs(double ms, const char* what) {
  if (std::isfinite(ms) && ms >= 0) return ms;
  reportTweenError(nullptr, std::string(what) + " of " + std::to_string(ms) + " ms; 0 used");
  return 0;
}

double checkedValue(double v, const char* what) {
  if (std::isfinite(v)) return v;
  reportTweenError(nullptr, std::string(what) + " is not a finite number; 0 used");
  return 0;
}

TweenStep waitStep(double ms) {
  TweenStep s;
  s.kind = Kind::Wait;
  s.duration = checkedMs(ms, "wait");
  return s;
}

// Keeps the properties the target has and whose values are numbers, reporting the rest.
std::vector<TweenStep::Prop> checkedProps(const DisplayObject& target, TweenProps props) {
  std::vector<TweenStep::Prop> out;
  for (auto& [name, value] : props) {
    if (!target.getProperty(name)) {
      reportTweenError(&target, "no numeric property '" + name + "'; left out");
    } else if (!std::isfinite(value)) {
      reportTweenError(&target, "value of '" + name + "' is not a finite number; left out");
    } else {
      // The 0 is a placeholder for the start value, which is not known until the step starts
      // moving.
      out.push_back({std::move(name), 0, value});
    }
  }
  return out;
}

// Moves the curve and callbacks out of the options but leaves the delay, which the callers turn
// into a wait step of its own.
TweenStep moveStep(const DisplayObject& target, double ms, TweenProps props, TweenOptions&& o, bool fromMode) {
  TweenStep s;
  s.kind = Kind::Move;
  s.duration = checkedMs(ms, "duration");
  s.ease = std::move(o.ease);
  s.props = checkedProps(target, std::move(props));
  if (fromMode) {
    // The caller's number is where a "from" move begins, so {"x", 100} gives start = 100. The end
    // still holds 100 too, since the value to return to is known only when the step starts.
    for (auto& p : s.props) p.start = p.end;
  }
  s.fromMode = fromMode;
  s.onUpdate = std::move(o.onUpdate);
  s.onComplete = std::move(o.onComplete);
  return s;
}

TweenStep valueStep(double from, double to, double ms, Slot onUpdate, TweenOptions&& o) {
  TweenStep s;
  s.kind = Kind::Value;
  s.duration = checkedMs(ms, "duration");
  s.ease = std::move(o.ease);
  s.from = checkedValue(from, "start value");
  s.to = checkedValue(to, "end value");
  s.onUpdate = std::move(onUpdate);
  s.onComplete = std::move(o.onComplete);
  return s;
}

// The function is stored as the step's completion, so a call is a step with nothing to do but
// complete.
TweenStep callStep(Slot fn) {
  TweenStep s;
  s.kind = Kind::Call;
  s.onComplete = std::move(fn);
  return s;
}

// Appends a step after its delay.
void append(TweenEntry& e, double delay, TweenStep step) {
  // Callers pass a checked delay, so non-zero means positive. A 500 ms move delayed by 200 becomes
  // a 200 ms wait and the move; with delay 0 only the move is added.
  if (delay != 0) e.steps.push_back(waitStep(delay));
  e.steps.push_back(std::move(step));
}

// The flag owned is kept apart from the pointer so that an entry which never had an owner differs
// from one whose owner is gone. A null owner leaves all three fields untouched.
void ownBy(TweenEntry& e, const Object* owner) {
  if (!owner) return;
  e.owner = owner;
  e.owned = true;
  e.ownerLife = owner->lifeToken();
}

// A targetless tween belongs to the receiver of its slot; a slot whose receiver is already gone makes an
// entry that is dropped on the next advance.
void ownBySlot(TweenEntry& e, const Slot& s) {
  if (s.alive()) {
    ownBy(e, s.receiver());
  } else if (s) {
    // Marked as owned without a life token, which is how the entry shows that its owner has gone.
    e.owned = true;
  }
}

Tween start(std::shared_ptr<TweenEntry> e) {
  TweenEngine::instance().add(e);
  // The handle is weak, so after this return it is the engine's reference that keeps the entry
  // alive.
  return Tween(e);
}

// A null target is accepted for sequences of values and calls; the entry then stays unowned.
// startMove() turns null away before coming here.
std::shared_ptr<TweenEntry> targeted(DisplayObject* target) {
  auto e = std::make_shared<TweenEntry>();
  e->target = target;
  ownBy(*e, target);
  return e;
}

Tween startMove(TweenTarget target, double ms, TweenProps&& props, TweenOptions&& opts, bool fromMode) {
  if (!target.get()) {
    reportTweenError(nullptr, "tween without a target; ignored");
    return {};
  }
  auto e = targeted(target.get());
  double delay = checkedMs(opts.delay, "delay");
  // The target's properties are checked now, at creation, even when a delay puts the movement off.
  append(*e, delay, moveStep(*target.get(), ms, std::move(props), std::move(opts), fromMode));
  return start(std::move(e));
}

}  // namespace

Tween Tween::to(TweenTarget target, double ms, TweenProps props, TweenOptions opts) {
  return startMove(target, ms, std::move(props), std::move(opts), false);
}

Tween Tween::from(TweenTarget target, double ms, TweenProps props, TweenOptions opts) {
  return startMove(target, ms, std::move(props), std::move(opts), true);
}

Tween Tween::value(double from, double to, double ms, Slot onUpdate, TweenOptions opts) {
  auto e = std::make_shared<TweenEntry>();
  // Must come before the slot is moved into the step below, since the owner is read from it.
  ownBySlot(*e, onUpdate);
  double delay = checkedMs(opts.delay, "delay");
  append(*e, delay, valueStep(from, to, ms, std::move(onUpdate), std::move(opts)));
  return start(std::move(e));
}

Tween Tween::value(double from, double to, double ms, std::function<void(double)> onUpdate, const Object* owner,
                   TweenOptions opts) {
  Slot update;
  // An empty function leaves the slot empty, and the owner argument then goes unused.
  if (onUpdate) {
    update = Slot::of(
        [fn = std::move(onUpdate)](const Slot::Payload& p) {
          // The pointer form of any_cast gives null for a payload that is not a double, so such a
          // payload is skipped instead of throwing.
          if (auto v = std::any_cast<double>(&p)) fn(*v);
        },
        owner);
  }
  return value(from, to, ms, std::move(update), std::move(opts));
}

Tween Tween::delayedCall(double ms, Slot call) {
  auto e = std::make_shared<TweenEntry>();
  ownBySlot(*e, call);
  // With ms 0 no wait is added and the entry holds just the call.
  append(*e, checkedMs(ms, "delay"), callStep(std::move(call)));
  return start(std::move(e));
}

TweenSequence Tween::sequence(TweenTarget target) {
  auto e = targeted(target.get());
  // The entry joins the engine with no steps yet; the chained calls append to it in place, so they
  // belong before the next advance.
  TweenEngine::instance().add(e);
  return TweenSequence(e);
}

void Tween::killTweensOf(const Object* owner, bool complete) { TweenEngine::instance().killOf(owner, complete); }

bool Tween::isTweening(const Object* owner) { return TweenEngine::instance().hasTweensOf(owner); }

bool Tween::active() const {
  auto e = entry_.lock();
  // The lock covers an entry already freed, live() one that has ended but is still referenced
  // somewhere.
  return e && e->live();
}

void Tween::kill(bool complete) { TweenEngine::instance().kill(entry_.lock(), complete); }

// The gate for every appending method. The shared pointer it returns keeps the entry alive while
// the caller adds steps.
std::shared_ptr<TweenEntry> TweenSequence::open(const char* what) const {
  auto e = entry_.lock();
  if (!e || !e->live()) {
    reportTweenError(nullptr, std::string(what) + " added to a sequence that has ended; ignored");
    return nullptr;
  }
  return e;
}

TweenSequence& TweenSequence::move(const char* what, double ms, TweenProps&& props, TweenOptions&& opts,
                                   bool fromMode) {
  auto e = open(what);
  if (!e) return *this;
  // Checked only for moving steps, because value, wait and call steps need no target.
  if (!e->target) {
    reportTweenError(nullptr, std::string(what) + " in a sequence without target; ignored");
    return *this;
  }
  double delay = checkedMs(opts.delay, "delay");
  append(*e, delay, moveStep(*e->target, ms, std::move(props), std::move(opts), fromMode));
  return *this;
}

TweenSequence& TweenSequence::to(double ms, TweenProps props, TweenOptions opts) {
  return move("to()", ms, std::move(props), std::move(opts), false);
}

TweenSequence& TweenSequence::from(double ms, TweenProps props, TweenOptions opts) {
  return move("from()", ms, std::move(props), std::move(opts), true);
}

// The slot's receiver does not become the owner here, unlike in Tween::value(): the sequence keeps
// the owner taken from its target.
TweenSequence& TweenSequence::value(double from, double to, double ms, Slot onUpdate, TweenOptions opts) {
  if (auto e = open("value()")) {
    double delay = checkedMs(opts.delay, "delay");
    append(*e, delay, valueStep(from, to, ms, std::move(onUpdate), std::move(opts)));
  }
  return *this;
}

TweenSequence& TweenSequence::wait(double ms) {
  // Added even when ms is 0, whereas a delay of 0 adds no step.
  if (auto e = open("wait()")) e->steps.push_back(waitStep(ms));
  return *this;
}

TweenSequence& TweenSequence::call(Slot fn) {
  // A call in a sequence likewise leaves the owner as it was, so killing the tweens of the slot's
  // receiver does not find this sequence unless that receiver is also its target.
  if (auto e = open("call()")) e->steps.push_back(callStep(std::move(fn)));
  return *this;
}

}  // namespace rt
