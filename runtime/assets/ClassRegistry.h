#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "runtime/assets/Package.h"
#include "runtime/assets/Timeline.h"
#include "runtime/display/DisplayObject.h"

namespace rt {

// Names the app can create objects by: code classes and the symbols of loaded packages.
//
// Code registers classes (`ClassRegistry::instance().add<Rabbit>("Rabbit")`, or a factory). A loaded
// package adds each of its symbols by name, and each clip symbol with a `class` link also under that
// class name; a later package's name replaces an earlier one (last wins, logged).
//
// create(name) tries, in order: a package symbol of that name, a package symbol linked to a class of that
// name, a code class of that name (then without a timeline). Unknown names give null and a log line.
// Instantiating a clip symbol constructs its linked class with the symbol's timeline pending, so the
// MovieClip base constructor takes it and builds frame 1 before the subclass constructor runs. A link
// to a class nobody registered builds a plain MovieClip (logged once per class). Main thread only.
class ClassRegistry {
 public:
  using Factory = std::function<DisplayObjectPtr()>;

  static ClassRegistry& instance();

  template <class T>
  void add(const std::string& name) {
    add(name, [] { return std::make_shared<T>(); });
  }
  void add(const std::string& name, Factory factory);
  // Registers T unless a class of that name is registered already (a second call changes nothing).
  template <class T>
  void addOnce(const std::string& name) {
    if (!hasClass(name)) add<T>(name);
  }
  void addPackage(const PackagePtr& package);

  DisplayObjectPtr create(std::string_view name) const;
  template <class T>
  std::shared_ptr<T> create(std::string_view name) const {
    return std::dynamic_pointer_cast<T>(create(name));
  }
  bool has(std::string_view name) const;
  bool hasClass(std::string_view name) const { return classes_.contains(name); }

  // Builds a clip from its symbol's timeline (Package::create uses it).
  DisplayObjectPtr instantiateClip(std::shared_ptr<const Timeline> timeline) const;

  // Forgets every class and symbol (for tests that need a clean registry).
  void clear();

 private:
  struct SymbolRef {
    PackagePtr package;
    std::string symbol;
  };
  void addSymbolRef(std::map<std::string, SymbolRef, std::less<>>& into, const std::string& name, SymbolRef ref,
                    const char* what);

  std::map<std::string, Factory, std::less<>> classes_;
  std::map<std::string, SymbolRef, std::less<>> symbols_;
  std::map<std::string, SymbolRef, std::less<>> linked_;  // class name -> symbol linked to it
  mutable std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace rt
