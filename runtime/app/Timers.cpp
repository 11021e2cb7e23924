/*
 * Timers wait in one vector in creation order; after() gives each an absolute due time, and
 * runDue() pulls out those that have come due and calls them.
 */
#include "runtime/app/Timers.h"

#include <algorithm>

#include "runtime/app/Clock.h"

namespace rt {

Timers& Timers::instance() {
  static Timers t;
  return t;
}

Timers::Id Timers::after(double ms, Slot callback) {
  Id id = nextId_++;
  timers_.push_back({id, Clock::current().exact() + std::max(0.0, ms), std::move(callback)});
  return id;
}

void Timers::cancel(Id id) {
  std::erase_if(timers_, [id](const Entry& e) { return e.id == id; });
}

void Timers::runDue(double nowMs) {
  // Due entries leave the list before the first callback runs, so callbacks can add or cancel
  // timers without upsetting this loop.
  std::vector<Entry> due;
  for (auto it = timers_.begin(); it != timers_.end();) {
    if (it->due <= nowMs) {
      due.push_back(std::move(*it));
      it = timers_.erase(it);
    } else {
      ++it;
    }
  }
  std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) { return a.due < b.due; });
  for (auto& e : due) e.callback(Slot::Payload(e.id));
}

}  // namespace rt
