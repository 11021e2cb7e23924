/*
 * Resolves names through three maps: symbols_ and linked_, filled by addPackage, and classes_,
 * filled by add. create hands a package symbol to its package and calls a code class's factory
 * itself. Clip symbols come back through instantiateClip, which leaves the timeline pending in a
 * scope object while the constructor runs, since factories take no arguments.
 */
#include "runtime/assets/ClassRegistry.h"

#include "runtime/assets/AssetMisses.h"
#include "runtime/display/MovieClip.h"
#include "runtime/log/Log.h"

namespace rt {

ClassRegistry& ClassRegistry::instance() {
  static ClassRegistry registry;
  return registry;
}

void ClassRegistry::add(const std::string& name, Factory factory) {
  if (!factory) return;
  if (classes_.contains(name)) logWarning("ClassRegistry", "class \"", name, "\" registered again; the new one wins");
  classes_[name] = std::move(factory);
}

void ClassRegistry::addSymbolRef(std::map<std::string, SymbolRef, std::less<>>& into, const std::string& name,
                                 SymbolRef ref, const char* what) {
  auto it = into.find(name);
  // Adding the same package again replaces its own entries without a log line; only a name taken
  // over from a different package is reported.
  if (it != into.end() && it->second.package != ref.package)
    logDebug("ClassRegistry", what, " \"", name, "\" of ", ref.package->path(), " replaces the one of ",
             it->second.package->path());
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
    // A null timeline is pending during the factory call, so a class created by its own name
    // starts without one.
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
  // insert reports true only the first time a class name goes in, which limits the warning to one
  // per class however many clips are built.
  if (!cls.empty() && it == classes_.end() && reportedMissing_.insert(cls).second)
    logWarning("ClassRegistry", "class \"", cls, "\" of symbol \"", timeline->symbol,
               "\" is not registered; using a plain MovieClip");
  // The scope has to be open before either construction below, because the plain MovieClip at the
  // end also gets its timeline this way.
  detail::PendingTimelineScope scope(timeline);
  if (it != classes_.end()) {
    DisplayObjectPtr obj = it->second();
    if (scope.consumed()) return obj;
    logWarning("ClassRegistry", "class \"", cls, "\" did not take the timeline of \"", timeline->symbol,
               "\" (not a MovieClip?)");
    // An object that left the timeline alone is still returned; a factory that gave null falls
    // through to a plain MovieClip.
    if (obj) return obj;
  }
  return std::make_shared<MovieClip>();
}

void ClassRegistry::clear() {
  classes_.clear();
  symbols_.clear();
  linked_.clear();
  // Forgotten too, so that a missing class is warned about afresh after a clear.
  reportedMissing_.clear();
}

}  // namespace rt
