#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "runtime/assets/Timeline.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/TextField.h"

namespace rt {

// The checked, decoded symbols of a package, ready to be instantiated (see Package).

// A picture file of the package shown at `size`, its `anchor` at the object's origin.
struct ImageSymbol {
  std::filesystem::path file;  // absolute
  double width = 0, height = 0;
  double anchorX = 0, anchorY = 0;
};

struct Paint {
  uint32_t rgb = 0;
  double alpha = 1;
};

// One drawn item of a shape symbol. `numbers` holds the rect/ellipse box (x, y, w, h) or the circle
// (cx, cy, r); `points` the path or line.
struct ShapeItem {
  enum class Kind { Rect, Circle, Ellipse, Path, Line };
  Kind kind = Kind::Rect;
  std::vector<double> numbers;
  std::vector<Point> points;
  bool closed = false;
  double radius = 0;  // rect corner radius
  std::optional<Paint> fill;
  std::optional<Paint> stroke;
  double strokeWidth = 0;
};

struct ShapeSymbol {
  std::vector<ShapeItem> items;
};

struct TextSymbol {
  std::string text;
  std::string font = "Sans";
  double size = 24;
  uint32_t color = 0x000000;
  TextField::Align align = TextField::Align::Left;
  double width = 0, height = 0;
  bool wrap = false;
};

using SymbolDef = std::variant<Timeline, ImageSymbol, ShapeSymbol, TextSymbol>;

// Everything package.json says, with file names made absolute.
struct PackageContents {
  std::string path;            // as the caller named it ("swfs/eat")
  std::filesystem::path folder;
  std::string root;            // "" for a pure sound library
  std::map<std::string, SymbolDef, std::less<>> symbols;
  std::map<std::string, std::filesystem::path, std::less<>> sounds;
};

}  // namespace rt
