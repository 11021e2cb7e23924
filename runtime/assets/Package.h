#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/assets/Symbols.h"
#include "runtime/display/DisplayObject.h"

namespace rt {

// A loaded asset package: its checked symbols and its folder. Immutable once made, so it can be shared
// by every object built from it; clips built from it keep it alive.
//
// create(symbol) builds a fresh display object: a clip symbol becomes a MovieClip (or its linked class,
// see ClassRegistry) with frame 1 built, an image an rt::Image, a shape an rt::Shape drawn with Graphics,
// a text an rt::TextField. The object's symbolName() is the symbol. An unknown symbol gives null and a
// log line.
class Package : public std::enable_shared_from_this<Package> {
  struct Key {};

 public:
  static std::shared_ptr<Package> make(PackageContents contents);
  Package(Key, PackageContents contents);
  Package(const Package&) = delete;
  Package& operator=(const Package&) = delete;

  // The path it was loaded by ("swfs/eat") and the folder it was read from.
  const std::string& path() const { return contents_.path; }
  const std::filesystem::path& folder() const { return contents_.folder; }

  const std::string& rootSymbol() const { return contents_.root; }
  // The root symbol's object (null for a sound library without one).
  DisplayObjectPtr root() const;
  DisplayObjectPtr create(std::string_view symbol) const;
  bool has(std::string_view symbol) const { return contents_.symbols.contains(symbol); }
  const SymbolDef* symbol(std::string_view name) const;
  std::vector<std::string> symbolNames() const;
  // A clip symbol's timeline (keeping this package alive), null for other kinds and unknown names.
  std::shared_ptr<const Timeline> timeline(std::string_view symbol) const;

  // The absolute file of a sound id, "" when the package has no such sound.
  std::string soundFile(std::string_view id) const;
  std::vector<std::string> soundIds() const;

 private:
  PackageContents contents_;
};

using PackagePtr = std::shared_ptr<const Package>;

}  // namespace rt
