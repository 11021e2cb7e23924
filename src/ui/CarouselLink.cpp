/*
 * Holds a single refresh callback for the whole program and runs it on request; a later connect()
 * replaces the earlier callback.
 */
#include "ui/CarouselLink.h"

#include "log.h"

namespace {
std::function<void()>& refresher() {
  static std::function<void()> fn;
  return fn;
}
}  // namespace

void CarouselLink::connect(std::function<void()> refresh) { refresher() = std::move(refresh); }

void CarouselLink::updateCount() {
  if (refresher()) {
    refresher()();
  } else {
    log("CarouselLink", "updateCount: no carousel connected");
  }
}
