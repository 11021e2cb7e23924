#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "runtime/assets/Symbols.h"

namespace rt {

struct PackageReadResult {
  std::optional<PackageContents> contents;
  std::string error;  // "<path>/package.json: <field path>: <what is wrong>" when contents is empty
};

// Reads and checks `folder`/package.json (safe on any thread; touches nothing shared).
//
// The document: {"format": 1, "root": "<symbol>", "symbols": {...}, "sounds": {"ID": "file"}}. "root" is
// required unless the package is a pure sound library (sounds and no symbols). A symbol is an image
// ("image"), a shape ("shape"), a text ("text") or otherwise a clip. Every field is checked for type and
// range; unknown fields are ignored; files must lie inside the folder and exist; clip symbols may not
// contain themselves, nest deeper than limits::kMaxNesting, or need more than
// limits::kMaxInstancesPerFrame objects on one frame. `displayPath` names the package in error texts.
// Never throws: any failure is an error text.
PackageReadResult readPackage(const std::filesystem::path& folder, const std::string& displayPath);

}  // namespace rt
