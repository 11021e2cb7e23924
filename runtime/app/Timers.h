#pragma once
#include <cstdint>
#include <vector>

#include "runtime/events/Slot.h"

namespace rt {

// One-shot timers on the run's clock (rt::Clock::current()). A timer runs at the first frame whose time has
// reached its due time (step 2 of the frame), in due order, then ties in creation order; its Slot holds the
// receiver weakly, so a timer of a destroyed object does nothing. Ids are never reused; cancelling an unknown
// or finished id does nothing.
class Timers {
 public:
  using Id = uint64_t;
  static Timers& instance();

  Id after(double ms, Slot callback);
  void cancel(Id id);
  // Runs the timers due at `nowMs`; a timer added by a callback runs at a later frame at the earliest.
  void runDue(double nowMs);
  int pending() const { return static_cast<int>(timers_.size()); }
  void clear() { timers_.clear(); }

 private:
  struct Entry {
    Id id;
    double due;
    Slot callback;
  };
  std::vector<Entry> timers_;
  Id nextId_ = 1;
};

}  // namespace rt
