#pragma once
#include <memory>

#include "runtime/assets/ClassRegistry.h"

// The one page of class T, built on first use from the main package's symbol `symbol`, which is linked to T.
// Without that art it is a bare T, whose missing children are reported as asset misses.
template <class T>
std::shared_ptr<T> singlePage(const char* symbol) {
  static std::shared_ptr<T> instance;
  if (!instance) {
    auto& registry = rt::ClassRegistry::instance();
    registry.addOnce<T>(symbol);
    instance = registry.create<T>(symbol);
    if (!instance) instance = std::make_shared<T>();
  }
  return instance;
}
