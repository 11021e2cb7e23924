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
// required unless the package is a pure sound library (sounds and no symbols). A symbol is:
// - an image: {"image": file, "size": [w, h], "anchor": [x, y]};
// - a shape: {"shape": [item...]}, each item one of {"rect": [x, y, w, h], "radius": r}, {"circle":
//   [cx, cy, r]}, {"ellipse": [x, y, w, h]}, {"path": [[x, y]...], "closed": bool}, {"line": [[x, y]...]},
//   with "fill": "#rrggbb[aa]" and/or "stroke": ["#rrggbb[aa]", width] (a line only strokes);
// - a text: {"text", "font", "size", "color": "#rrggbb", "align": left|center|right, "width", "height",
//   "wrap"};
// - otherwise a clip: {"frames", "labels": {name: frame}, "actions": {"frame": [action...]}, "layers",
//   "class", "stopped"}. Actions: ["stop"], ["play"], ["gotoAndPlay", frame|label],
//   ["gotoAndStop", frame|label], ["dispatch", "eventType"]. Layers, bottom first: {"name", "symbol",
//   "keys": [key...]}; a key: {"frame", "x", "y", "scaleX", "scaleY", "rotation" (degrees), "alpha",
//   "visible", "childFrame" (the frame a child clip goes to and stops on), "tween": "linear"|"easeOut"
//   (towards the next key of the placement), "symbol"}. A key's "symbol": "Other" starts a new placement
//   of Other there, "symbol": null ends the placement; other keys continue it (or restart the layer's
//   latest symbol after a null). A layer without keys places its symbol over every frame. Keyed values
//   carry over to later keys of the layer.
// Every field is checked for type and range; unknown fields are ignored; files must lie inside the folder
// and exist; clip symbols may not contain themselves, nest deeper than limits::kMaxNesting, or need more
// than limits::kMaxInstancesPerFrame objects on one frame. `displayPath` names the package in error texts.
// Never throws: any failure is an error text.
PackageReadResult readPackage(const std::filesystem::path& folder, const std::string& displayPath);

}  // namespace rt
