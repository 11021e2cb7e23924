#pragma once
#include <functional>

// The one place where the game host, the win page and the card reveal ask the selection carousel to refresh
// after a page over it has closed (updateCount of the current selection view: stamps, counters, heads-up
// layer and coin counter). The carousel connects its refresh here when it is built; until then, or after
// connect({}), updateCount() only writes a debug line.
class CarouselLink {
 public:
  static void connect(std::function<void()> refresh);
  static void updateCount();
};
