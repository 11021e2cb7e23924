#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "runtime/anim/TweenEntry.h"

namespace rt {

// Runs every tween, sequence and delayed call; the frame loop advances it once per frame by the frame's dt.
//
// Within one advance, entries already moving step first, then entries whose delay ends in this frame start
// and move by what is left of dt, so a tween that starts as another ends reads the landed value. A step's
// last move lands exactly on its end values, then its completion runs. When a move starts it takes over its
// properties from every other moving tween of the same target; a tween left with no property is dropped
// with its completion. Entries made by callbacks first move at the next advance; kills take effect at once.
// An entry whose target or owner is gone is dropped without calling anything.
class TweenEngine {
 public:
  static TweenEngine& instance();

  void add(std::shared_ptr<TweenEntry> entry);
  // Advances by dtMs (NaN or negative count as 0). A call from inside a tween callback is reported and ignored.
  void advance(double dtMs);
  // Stops an entry; with `complete` its remaining steps jump to their ends and their completions run.
  void kill(const std::shared_ptr<TweenEntry>& entry, bool complete);
  void killOf(const Object* owner, bool complete);
  bool hasTweensOf(const Object* owner) const;
  // Drops every entry without calling anything (tests, and a fresh start).
  void clear();
  // Live entries.
  std::size_t count() const;

 private:
  void run(TweenEntry& e, double budgetMs);
  void begin(TweenEntry& e, TweenStep& s);
  void takeOver(const TweenEntry& mover, const TweenStep& s);
  void apply(TweenEntry& e, TweenStep& s, bool done);
  void finish(TweenEntry& e);
  void prune();

  std::vector<std::shared_ptr<TweenEntry>> entries_;
  bool advancing_ = false;
};

}  // namespace rt
