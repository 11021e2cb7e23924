#pragma once
#include <functional>

namespace rt::test {

// Drains rt::MainQueue, as the frame loop would, until `done` holds or `timeoutMs` pass; returns
// whether `done` held. The predicate is checked after each drain, so what it watches is set by
// completions delivered on this (the main) thread.
bool drainUntil(const std::function<bool()>& done, int timeoutMs);

// Drains rt::MainQueue for `ms`, for tests that check that nothing arrives.
void drainFor(int ms);

}  // namespace rt::test
