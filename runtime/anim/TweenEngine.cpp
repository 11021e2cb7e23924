/*
 * Moves queued tween steps forward by a frame's time and calls their slots. advance() walks a
 * snapshot of entries_ in two passes and hands each entry to run(), which spends the time on the
 * front step and passes what is left to the next. begin() reads the target's values and takeOver()
 * strips competing moves before the first apply(). Killing marks an entry dead and prune() removes
 * it, so callbacks may add or kill tweens during an advance.
 */
#include "runtime/anim/TweenEngine.h"

#include <algorithm>
#include <cmath>

#include "runtime/anim/TweenEntry.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/log/Log.h"

namespace rt {

namespace {

using Kind = TweenStep::Kind;

// Frame times are sums of fractions of a millisecond; a step this close to its end counts as ended, so
// a wait and a tween of the same length end in the same frame.
constexpr double kEndToleranceMs = 1e-6;

bool isMotion(Kind k) { return k == Kind::Move || k == Kind::Value; }

}  // namespace

void reportTweenError(const DisplayObject* target, const std::string& message) {
  if (target) {
    logWarning("Tween", target->className(), " '", target->name(), "': ", message);
  } else {
    logWarning("Tween", message);
  }
}

TweenEngine& TweenEngine::instance() {
  static TweenEngine engine;
  return engine;
}

void TweenEngine::add(std::shared_ptr<TweenEntry> entry) { entries_.push_back(std::move(entry)); }

void TweenEngine::advance(double dtMs) {
  if (advancing_) {
    reportTweenError(nullptr, "advance called from inside a tween callback; ignored");
    return;
  }
  // The negated test also catches NaN, which compares false. Entries still run with 0 ms, so calls
  // and zero-length steps at the front go ahead.
  if (!(dtMs > 0)) dtMs = 0;
  // The destructor clears the flag and prunes on every way out, including an exception from a
  // callback; a flag left set would make later advances be ignored.
  struct Guard {
    TweenEngine& engine;
    explicit Guard(TweenEngine& e) : engine(e) { engine.advancing_ = true; }
    ~Guard() {
      engine.advancing_ = false;
      engine.prune();
    }
  } guard(*this);

  // Entries made by callbacks during this advance are not in the snapshot: they first move next time.
  std::vector<std::shared_ptr<TweenEntry>> snapshot = entries_;
  // Taken before anything runs, because run() can start a waiting entry or finish a moving one and
  // so change the answer.
  std::vector<bool> wasMoving;
  wasMoving.reserve(snapshot.size());
  for (const auto& e : snapshot) wasMoving.push_back(e->moving());
  for (std::size_t i = 0; i < snapshot.size(); ++i) {
    if (wasMoving[i] && snapshot[i]->live()) run(*snapshot[i], dtMs);
  }
  for (std::size_t i = 0; i < snapshot.size(); ++i) {
    if (!wasMoving[i] && snapshot[i]->live()) run(*snapshot[i], dtMs);
  }
}

void TweenEngine::run(TweenEntry& e, double budgetMs) {
  while (e.live() && !e.steps.empty()) {
    TweenStep& s = e.steps.front();
    if (s.kind == Kind::Call) {
      // The slot is moved out and the step popped before the call, since popping destroys s and
      // the callback may append steps or kill this entry.
      Slot call = std::move(s.onComplete);
      e.steps.pop_front();
      call();
      continue;
    }
    if (!s.started) {
      s.started = true;
      if (s.kind == Kind::Move) begin(e, s);
    }
    double left = s.duration - s.elapsed;
    // With a 10 ms wait before a 100 ms move and a 16 ms budget, the wait ends, 6 ms carry over,
    // and the move reaches 0.06 before easing.
    bool done = budgetMs >= left - kEndToleranceMs;
    if (done) {
      s.elapsed = s.duration;
      budgetMs = std::max(0.0, budgetMs - left);
    } else {
      s.elapsed += budgetMs;
      budgetMs = 0;
    }
    if (isMotion(s.kind)) {
      apply(e, s, done);
      if (!e.live()) break;  // the update killed the tween or its target
    }
    if (!done) return;
    Slot complete = std::move(s.onComplete);
    e.steps.pop_front();
    complete();
  }
  // Steps can remain here when the entry was killed or its owner died; an unfinished step returns
  // above and stays live.
  if (e.steps.empty() || !e.ownerAlive()) e.dead = true;
}

void TweenEngine::begin(TweenEntry& e, TweenStep& s) {
  // The end that was not given is read from the target: with fromMode, a given start of 0 and a
  // present value of 1 make the move run from 0 to 1.
  for (auto it = s.props.begin(); it != s.props.end();) {
    std::optional<double> now = e.target ? e.target->getProperty(it->name) : std::nullopt;
    if (!now) {
      reportTweenError(e.target, "no numeric property '" + it->name + "'; left out");
      it = s.props.erase(it);
      continue;
    }
    (s.fromMode ? it->end : it->start) = *now;
    ++it;
  }
  takeOver(e, s);
}

void TweenEngine::takeOver(const TweenEntry& mover, const TweenStep& s) {
  if (s.props.empty()) return;
  auto takenBy = [&s](const TweenStep::Prop& p) {
    return std::any_of(s.props.begin(), s.props.end(), [&p](const TweenStep::Prop& q) { return q.name == p.name; });
  };
  for (const auto& other : entries_) {
    // Waiting entries keep their properties, as they take over in turn when their own move begins.
    if (other.get() == &mover || other->target != mover.target || !other->live() || !other->moving()) continue;
    TweenStep& os = other->steps.front();
    if (os.kind != Kind::Move || os.props.empty()) continue;
    std::erase_if(os.props, takenBy);
    if (os.props.empty()) other->dead = true;  // dropped with its completion
  }
}

void TweenEngine::apply(TweenEntry& e, TweenStep& s, bool done) {
  // A finished step skips the ease, so its progress is exactly 1 whatever the curve returns there.
  double progress = done ? 1 : s.ease(s.duration > 0 ? s.elapsed / s.duration : 1);
  Slot update = s.onUpdate;  // the step may be gone once the update returns
  if (s.kind == Kind::Value) {
    update(done ? s.to : s.from + (s.to - s.from) * progress);
    return;
  }
  for (const auto& p : s.props) {
    e.target->setProperty(p.name, done ? p.end : p.start + (p.end - p.start) * progress);
  }
  update(progress);
}

void TweenEngine::finish(TweenEntry& e) {
  // Marked dead first so that a kill from one of these callbacks returns early; hence the loop
  // tests ownerAlive() instead of live().
  e.dead = true;
  while (!e.steps.empty() && e.ownerAlive()) {
    TweenStep s = std::move(e.steps.front());
    e.steps.pop_front();
    if (s.kind == Kind::Wait) continue;
    if (s.kind == Kind::Move) {
      // A from-tween that never started has nothing to return to.
      if (s.started || !s.fromMode) {
        for (const auto& p : s.props) e.target->setProperty(p.name, p.end);
      }
      s.onUpdate(1.0);
    } else if (s.kind == Kind::Value) {
      s.onUpdate(s.to);
    }
    if (e.ownerAlive()) s.onComplete();
  }
}

void TweenEngine::kill(const std::shared_ptr<TweenEntry>& entry, bool complete) {
  if (!entry || !entry->live()) return;
  if (complete) {
    finish(*entry);
  } else {
    entry->dead = true;
  }
  if (!advancing_) prune();
}

void TweenEngine::killOf(const Object* owner, bool complete) {
  if (!owner) return;
  // Completions can add or prune entries, which would invalidate a loop over entries_, so the
  // matches are held separately; kill() skips those that died meanwhile.
  std::vector<std::shared_ptr<TweenEntry>> mine;
  for (const auto& e : entries_) {
    if (e->owner == owner && e->live()) mine.push_back(e);
  }
  for (const auto& e : mine) kill(e, complete);
}

bool TweenEngine::hasTweensOf(const Object* owner) const {
  return owner && std::any_of(entries_.begin(), entries_.end(),
                              [owner](const auto& e) { return e->owner == owner && e->live(); });
}

void TweenEngine::clear() {
  // A running advance still holds these entries in its snapshot; the mark stops it from running
  // them.
  for (const auto& e : entries_) e->dead = true;
  entries_.clear();
}

std::size_t TweenEngine::count() const {
  return std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->live(); });
}

void TweenEngine::prune() {
  std::erase_if(entries_, [](const auto& e) { return !e->live(); });
}

}  // namespace rt
