#pragma once
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "runtime/assets/JsonField.h"
#include "runtime/assets/Symbols.h"

namespace rt {

// Readers of one symbol each, used by readPackage. Each checks every field it knows (unknown fields are
// ignored) and throws FieldError with the field's path on the first value that does not fit.

using SymbolNames = std::set<std::string, std::less<>>;

// A clip: frames, labels, actions, layers with their keys; every symbol a layer places must be in `known`.
Timeline readClipSymbol(const JsonField& f, const std::string& name, const SymbolNames& known);
ImageSymbol readImageSymbol(const JsonField& f, const std::filesystem::path& folder);
ShapeSymbol readShapeSymbol(const JsonField& f);
TextSymbol readTextSymbol(const JsonField& f);

// A file named relative to the package folder: no absolute paths, no "..", it must exist, and with every
// symlink followed it must still lie inside the folder. Returns that resolved path.
std::filesystem::path readPackageFile(const JsonField& f, const std::filesystem::path& folder);

// The file's real path (symlinks followed), or nullopt when it does not exist or lies outside the real
// path of `folder`.
std::optional<std::filesystem::path> resolveInside(const std::filesystem::path& folder,
                                                   const std::filesystem::path& file);

}  // namespace rt
