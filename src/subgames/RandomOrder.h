#pragma once
#include <vector>

#include "runtime/app/Random.h"

// The games' random order: a uniform shuffle from the app's seeded random source (rt::Random), which stands
// for a sort by a comparison that answers "before" or "after" with even odds and always ends. A choice
// between two things takes the first when a uniform number in [0, 1) is above 0.5.
namespace RandomOrder {

template <class T>
void shuffle(std::vector<T>& items) {
  rt::Random::instance().shuffle(items);
}

template <class T>
std::vector<T> shuffled(std::vector<T> items) {
  shuffle(items);
  return items;
}

inline bool firstOfTwo() { return rt::Random::instance().next01() > 0.5; }

}  // namespace RandomOrder
