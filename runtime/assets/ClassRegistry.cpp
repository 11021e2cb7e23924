#include "runtime/assets/AssetMisses.h"
#include "runtime/assets/ClassRegistry.h"

#include <cstdio>

#include "runtime/display/MovieClip.h"

namespace rt {

ClassRegistry& ClassRegistry::instance() {
  static ClassRegistry registry;
  return registry;
}

void ClassRegistry::add(const std::string& name, Factory factory) {
  if (!factory) return;
  if (classes_.contains(name)) std::fprintf(stderr, "[ClassRegistry] class \"%s\" registered again; the new one wins\n", name.c_str());
  classes_[name] = std::move(factory);
}

void ClassRegistry::addSymbolRef(std::map<std::string, SymbolRef, std::less<>>& into, const std::string& name,
                                 SymbolRef ref, const char* what) {
  auto it = into.find(name);
  if (it != into.end() && it->second.package != ref.package)
    std::fprintf(stderr, "[ClassRegistry] %s \"%s\" of %s replaces the one of %s\n", what, name.c_str(),
                 ref.package->path().c_str(), it->second.package->path().c_str());
  into[name] = std::move(ref);
}

void ClassRegistry::addPackage(const PackagePtr& package) {
  if (!package) return;
  for (const auto& name : package->symbolNames()) {
    addSymbolRef(symbols_, name, {package, name}, "symbol");
    auto timeline = package->timeline(name);
    if (timeline && !timeline->className.empty())
      addSymbolRef(linked_, timeline->className, {package, name}, "class link");
  }
}

DisplayObjectPtr ClassRegistry::create(std::string_view name) const {
  if (auto it = symbols_.find(name); it != symbols_.end()) return it->second.package->create(it->second.symbol);
  if (auto it = linked_.find(name); it != linked_.end()) return it->second.package->create(it->second.symbol);
  if (auto it = classes_.find(name); it != classes_.end()) {
    detail::PendingTimelineScope none(nullptr);
    return it->second();
  }
  AssetMisses::report(AssetMisses::Kind::Symbol, std::string(name), "the class registry");
  return nullptr;
}

bool ClassRegistry::has(std::string_view name) const {
  return symbols_.contains(name) || linked_.contains(name) || classes_.contains(name);
}

DisplayObjectPtr ClassRegistry::instantiateClip(std::shared_ptr<const Timeline> timeline) const {
  if (!timeline) return nullptr;
  const std::string& cls = timeline->className;
  auto it = cls.empty() ? classes_.end() : classes_.find(cls);
  if (!cls.empty() && it == classes_.end() && reportedMissing_.insert(cls).second)
    std::fprintf(stderr, "[ClassRegistry] class \"%s\" of symbol \"%s\" is not registered; using a plain MovieClip\n",
                 cls.c_str(), timeline->symbol.c_str());
  detail::PendingTimelineScope scope(timeline);
  if (it != classes_.end()) {
    DisplayObjectPtr obj = it->second();
    if (scope.consumed()) return obj;
    std::fprintf(stderr, "[ClassRegistry] class \"%s\" did not take the timeline of \"%s\" (not a MovieClip?)\n",
                 cls.c_str(), timeline->symbol.c_str());
    if (obj) return obj;
  }
  return std::make_shared<MovieClip>();
}

void ClassRegistry::clear() {
  classes_.clear();
  symbols_.clear();
  linked_.clear();
  reportedMissing_.clear();
}

}  // namespace rt
