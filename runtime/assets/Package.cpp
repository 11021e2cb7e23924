/*
 * Turns a package's checked contents into display objects and sound file names on request. make()
 * moves the contents in and the constructor ties the timelines to their package; after that the
 * contents are only looked up. create() chooses by the kind of symbol: clips go through timeline()
 * to the ClassRegistry, the other kinds to the build functions of SymbolBuilder.
 */
#include "runtime/assets/AssetMisses.h"
#include "runtime/assets/Package.h"

#include <cstdio>

#include "runtime/assets/ClassRegistry.h"
#include "runtime/assets/SymbolBuilder.h"

namespace rt {

std::shared_ptr<Package> Package::make(PackageContents contents) {
  return std::make_shared<Package>(Key{}, std::move(contents));
}

Package::Package(Key, PackageContents contents) : contents_(std::move(contents)) {
  // Done after the move, so the pointer is set in the timelines this package holds. It does not
  // own the package; timeline() takes care of that.
  for (auto& [name, def] : contents_.symbols) {
    if (auto t = std::get_if<Timeline>(&def)) t->package = this;
  }
}

const SymbolDef* Package::symbol(std::string_view name) const {
  auto it = contents_.symbols.find(name);
  return it == contents_.symbols.end() ? nullptr : &it->second;
}

std::shared_ptr<const Timeline> Package::timeline(std::string_view name) const {
  auto def = symbol(name);
  auto t = def ? std::get_if<Timeline>(def) : nullptr;
  if (!t) return nullptr;
  // Points at the timeline but shares ownership of the whole package, which therefore lives as
  // long as the result. shared_from_this() needs the package to be held by a shared_ptr, as make()
  // arranges.
  return std::shared_ptr<const Timeline>(shared_from_this(), t);
}

DisplayObjectPtr Package::create(std::string_view name) const {
  const SymbolDef* def = symbol(name);
  if (!def) {
    AssetMisses::report(AssetMisses::Kind::Symbol, std::string(name), "package " + path());
    return nullptr;
  }
  DisplayObjectPtr obj;
  if (std::holds_alternative<Timeline>(*def)) obj = ClassRegistry::instance().instantiateClip(timeline(name));
  else if (auto image = std::get_if<ImageSymbol>(def)) obj = buildImage(*image);
  else if (auto shape = std::get_if<ShapeSymbol>(def)) obj = buildShape(*shape);
  else obj = buildText(std::get<TextSymbol>(*def));
  if (obj) obj->setSymbolName(std::string(name));
  return obj;
}

DisplayObjectPtr Package::root() const {
  // A package without a root symbol returns early, so create() does not report a miss for it.
  if (contents_.root.empty()) return nullptr;
  return create(contents_.root);
}

std::vector<std::string> Package::symbolNames() const {
  std::vector<std::string> names;
  for (const auto& [name, def] : contents_.symbols) names.push_back(name);
  return names;
}

std::string Package::soundFile(std::string_view id) const {
  auto it = contents_.sounds.find(id);
  return it == contents_.sounds.end() ? std::string() : it->second.string();
}

std::vector<std::string> Package::soundIds() const {
  std::vector<std::string> ids;
  for (const auto& [id, file] : contents_.sounds) ids.push_back(id);
  return ids;
}

}  // namespace rt
