/*
 * Reads image, shape and text symbols from JSON into plain structs, and resolves the file names a
 * package gives. Type and range checks are left to JsonField; the code here adds the rules that
 * span several values and reports them through fail() on the field concerned, so the error carries
 * its path. File names go through readPackageFile(), which relies on resolveInside() to settle
 * where a path really ends.
 */
#include "runtime/assets/SymbolReader.h"

#include <algorithm>
#include <system_error>

#include "runtime/assets/PackageLimits.h"

namespace rt {

using namespace limits;

// Checks the name as text first, then that the file exists, then where it really lies. The result
// is the canonical path, with symbolic links resolved, not the name as written.
std::filesystem::path readPackageFile(const JsonField& f, const std::filesystem::path& folder) {
  std::string name = f.string(kMaxPathLength);
  std::filesystem::path rel(name);
  if (name.empty() || rel.is_absolute()) f.fail("expected a file name inside the package, got \"" + name + "\"");
  // Compares whole path components, so "a..b.png" is accepted, while "a/../b.png" is refused even
  // though it would end inside the folder.
  for (const auto& part : rel) {
    if (part == "..") f.fail("file \"" + name + "\" leaves the package folder");
  }
  std::filesystem::path full = folder / rel;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(full, ec)) f.fail("file \"" + name + "\" not found in the package");
  // A symbolic link in the folder can point elsewhere, which the test for ".." cannot see.
  std::optional<std::filesystem::path> real = resolveInside(folder, full);
  if (!real) f.fail("file \"" + name + "\" leads outside the package folder");
  return *real;
}

std::optional<std::filesystem::path> resolveInside(const std::filesystem::path& folder,
                                                   const std::filesystem::path& file) {
  std::error_code ec;
  // canonical() resolves links and needs the path to exist, so a missing folder or file gives
  // nullopt.
  std::filesystem::path root = std::filesystem::canonical(folder, ec);
  if (ec) return std::nullopt;
  std::filesystem::path real = std::filesystem::canonical(file, ec);
  if (ec) return std::nullopt;
  // Compares component by component: the file is inside when the whole root has been matched. For
  // the root /p/eat, the file /p/eatery/a.png differs at the second name, where a comparison of
  // characters would have accepted it.
  auto [rootEnd, realAt] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
  if (rootEnd != root.end()) return std::nullopt;
  return real;
}

ImageSymbol readImageSymbol(const JsonField& f, const std::filesystem::path& folder) {
  ImageSymbol s;
  s.file = readPackageFile(f.member("image"), folder);
  // numbers() returns exactly two values or throws, so both can be indexed. The lower bound of 1
  // rules out an empty image.
  auto size = f.member("size").numbers(2, 1, kMaxImageSide);
  s.width = size[0], s.height = size[1];
  JsonField anchor = f.member("anchor");
  if (anchor.present()) {
    auto a = anchor.numbers(2, -kMaxCoordinate, kMaxCoordinate);
    s.anchorX = a[0], s.anchorY = a[1];
  }
  return s;
}

namespace {

std::vector<Point> readPoints(const JsonField& f) {
  std::size_t n = f.arraySize(kMaxPathPoints);
  // One point draws no line, and drawing starts from the first point without testing for it.
  if (n < 2) f.fail("expected at least 2 points");
  std::vector<Point> points;
  points.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    auto p = f.element(i).numbers(2, -kMaxCoordinate, kMaxCoordinate);
    points.push_back({p[0], p[1]});
  }
  return points;
}

// A box (x, y, w, h) with a non-negative size.
std::vector<double> readBox(const JsonField& f) {
  auto box = f.numbers(4, -kMaxCoordinate, kMaxCoordinate);
  // The shared range has to allow negative values for x and y, so the size is tested separately.
  if (box[2] < 0 || box[3] < 0) f.fail("expected a width and height of at least 0");
  return box;
}

ShapeItem readShapeItem(const JsonField& f) {
  static constexpr std::pair<const char*, ShapeItem::Kind> kKinds[] = {
      {"rect", ShapeItem::Kind::Rect}, {"circle", ShapeItem::Kind::Circle}, {"ellipse", ShapeItem::Kind::Ellipse},
      {"path", ShapeItem::Kind::Path}, {"line", ShapeItem::Kind::Line},
  };
  ShapeItem item;
  // The loop goes on after a match so that an item with both "rect" and "circle" is refused,
  // instead of one of them being quietly dropped.
  int found = 0;
  for (const auto& [key, kind] : kKinds) {
    JsonField geometry = f.member(key);
    if (!geometry.present()) continue;
    ++found;
    item.kind = kind;
    switch (kind) {
      case ShapeItem::Kind::Rect:
      case ShapeItem::Kind::Ellipse: item.numbers = readBox(geometry); break;
      case ShapeItem::Kind::Circle:
        item.numbers = geometry.numbers(3, -kMaxCoordinate, kMaxCoordinate);
        if (item.numbers[2] < 0) geometry.fail("expected a radius of at least 0");
        break;
      case ShapeItem::Kind::Path:
      case ShapeItem::Kind::Line: item.points = readPoints(geometry); break;
    }
  }
  if (found != 1) f.fail("expected exactly one of rect, circle, ellipse, path, line");

  if (item.kind == ShapeItem::Kind::Rect) item.radius = f.member("radius").number(0, kMaxCoordinate, 0);
  if (item.kind == ShapeItem::Kind::Path) item.closed = f.member("closed").boolean(false);
  JsonField fill = f.member("fill");
  // A line's fill is not even read, so a line that gives only a fill ends at the "needs" failure
  // below.
  if (fill.present() && item.kind != ShapeItem::Kind::Line) {
    Paint p;
    fill.color(true, p.rgb, p.alpha);
    item.fill = p;
  }
  JsonField stroke = f.member("stroke");
  if (stroke.present()) {
    // arraySize() already refuses more than two items; the comparison catches none or one. Only
    // then can elements 0 and 1 be taken.
    if (stroke.arraySize(2) != 2) stroke.fail("expected [\"#colour\", width]");
    Paint p;
    stroke.element(0).color(true, p.rgb, p.alpha);
    item.stroke = p;
    item.strokeWidth = stroke.element(1).number(0, kMaxStrokeWidth);
  }
  if (!item.fill && !item.stroke) f.fail("needs a \"fill\" or a \"stroke\"");
  return item;
}

}  // namespace

ShapeSymbol readShapeSymbol(const JsonField& f) {
  ShapeSymbol s;
  JsonField items = f.member("shape");
  std::size_t n = items.arraySize(kMaxShapeItems);
  // Items keep their document order, which is also the order they are drawn in.
  for (std::size_t i = 0; i < n; ++i) s.items.push_back(readShapeItem(items.element(i)));
  return s;
}

TextSymbol readTextSymbol(const JsonField& f) {
  TextSymbol s;
  s.text = f.member("text").string(kMaxTextLength);
  // The struct's own initial font and size serve as fallbacks, so the defaults are kept in one
  // place.
  s.font = f.member("font").string(kMaxNameLength, s.font);
  s.size = f.member("size").number(kMinFontSize, kMaxFontSize, s.size);
  JsonField color = f.member("color");
  if (color.present()) {
    // Only there to satisfy color(), which sets it to 1 when alpha is not allowed; a text keeps
    // just the rgb.
    double alpha = 1;
    color.color(false, s.color, alpha);
  }
  JsonField align = f.member("align");
  if (align.present()) {
    // The length cap also bounds how much of a wrong value the error text can quote.
    std::string a = align.string(kMaxNameLength);
    if (a == "left") s.align = TextField::Align::Left;
    else if (a == "center") s.align = TextField::Align::Center;
    else if (a == "right") s.align = TextField::Align::Right;
    else align.fail("expected \"left\", \"center\" or \"right\", got \"" + a + "\"");
  }
  s.width = f.member("width").number(0, kMaxCoordinate, 0);
  s.height = f.member("height").number(0, kMaxCoordinate, 0);
  s.wrap = f.member("wrap").boolean(false);
  return s;
}

}  // namespace rt
