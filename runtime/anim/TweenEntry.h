#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "runtime/anim/Ease.h"
#include "runtime/events/Slot.h"

namespace rt {

class DisplayObject;

// Internal to the tween engine: what a tween, a sequence or a delayed call is made of. Every one is a
// queue of steps run front first; a single tween with a delay is [wait, move], a delayed call is
// [wait, call], a sequence is whatever its builder appended.
struct TweenStep {
  enum class Kind { Wait, Move, Value, Call };
  struct Prop {
    std::string name;
    double start = 0, end = 0;
  };

  Kind kind = Kind::Wait;
  double duration = 0;  // ms (Wait, Move, Value)
  double elapsed = 0;   // ms
  bool started = false;
  Ease ease;
  // Move: the given values are end values, or start values when fromMode (the end values are then the
  // ones the target has when the step starts).
  std::vector<Prop> props;
  bool fromMode = false;
  // Value
  double from = 0, to = 0;
  // onUpdate gets a double: the eased progress of a Move, the current value of a Value step.
  Slot onUpdate;
  // Move and Value: runs once the end values are set. Call: the call itself.
  Slot onComplete;
};

struct TweenEntry {
  // The object the entry belongs to: its target, or for a tween without target the receiver of its
  // update or call. Once that object is gone the entry is dropped without calling anything.
  DisplayObject* target = nullptr;
  const Object* owner = nullptr;
  bool owned = false;
  std::weak_ptr<const void> ownerLife;

  std::deque<TweenStep> steps;  // references stay valid while steps are appended
  bool dead = false;

  bool ownerAlive() const { return !owned || !ownerLife.expired(); }
  bool live() const { return !dead && ownerAlive(); }
  bool moving() const {
    return !steps.empty() && steps.front().started &&
           (steps.front().kind == TweenStep::Kind::Move || steps.front().kind == TweenStep::Kind::Value);
  }
};

}  // namespace rt

namespace rt {

// Reports a tween problem on stderr, naming the target when there is one.
void reportTweenError(const DisplayObject* target, const std::string& message);

}  // namespace rt
