/*
 * Takes typed values out of a parsed JSON document and turns a mismatch into a FieldError that
 * carries the value's path. member() and element() step down the document and extend the path; the
 * typed getters go through require(), which sorts out absent and wrongly typed values, and then
 * check range or length themselves. Stepping down copies no JSON: a field holds a bare pointer
 * into the document, which must outlive it.
 */
#include "runtime/assets/JsonField.h"

#include <cmath>
#include <cstdio>

namespace rt {

namespace {

// Ten significant digits keep limits readable: 1000000 prints as "1000000" and 0.5 as "0.5",
// without trailing zeros.
std::string describe(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

// Appended piece by piece: GCC 12 takes "text" + std::string&& for an overlapping copy (-Wrestrict).
std::string rangeText(double min, double max) {
  std::string text = "[";
  text += describe(min);
  text += ", ";
  text += describe(max);
  return text + "]";
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

void JsonField::fail(const std::string& message) const {
  throw FieldError(path_.empty() ? message : path_ + ": " + message);
}

// Absence is tested first, so a missing field is not reported as one of the wrong type. The
// getters pass `value_ && ...`, which keeps their type test from dereferencing null; after this
// call value_ is not null.
void JsonField::require(bool ok, const char* expected) const {
  if (!value_) fail(std::string("missing (expected ") + expected + ")");
  if (!ok) fail(std::string("expected ") + expected);
}

JsonField JsonField::member(std::string_view key) const {
  std::string childPath = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  // An absent parent gives an absent child with the longer path, so member() calls can be chained
  // without checks and a later failure still names the whole path.
  if (!value_) return {nullptr, childPath};
  require(value_->is_object(), "an object");
  auto it = value_->find(key);
  return {it == value_->end() ? nullptr : &*it, childPath};
}

JsonField JsonField::element(std::size_t i) const {
  return {&(*value_)[i], path_ + "[" + std::to_string(i) + "]"};
}

double JsonField::number(double min, double max) const {
  require(value_ && value_->is_number(), "a number");
  double v = value_->get<double>();
  // NaN compares false with both bounds, so only the isfinite test stops it.
  if (!std::isfinite(v) || v < min || v > max) fail("expected a number in " + rangeText(min, max) + ", got " + describe(v));
  return v;
}

int JsonField::integer(int min, int max) const {
  require(value_ && value_->is_number(), "an integer");
  double v = value_->get<double>();
  // 3.0 passes as 3, while 2.5 fails here. An infinity equals its own floor and is stopped by the
  // range test below, which also keeps the cast within int.
  if (std::floor(v) != v) fail("expected an integer, got " + describe(v));
  if (v < min || v > max) fail("expected an integer in " + rangeText(min, max) + ", got " + describe(v));
  return static_cast<int>(v);
}

bool JsonField::boolean() const {
  require(value_ && value_->is_boolean(), "true or false");
  return value_->get<bool>();
}

std::string JsonField::string(std::size_t maxLength) const {
  require(value_ && value_->is_string(), "a string");
  const auto& s = value_->get_ref<const std::string&>();
  if (s.size() > maxLength) fail("string longer than " + std::to_string(maxLength) + " bytes");
  return s;
}

void JsonField::color(bool allowAlpha, uint32_t& rgb, double& alpha) const {
  const char* expected = allowAlpha ? "a colour \"#rrggbb\" or \"#rrggbbaa\"" : "a colour \"#rrggbb\"";
  require(value_ && value_->is_string(), expected);
  const auto& s = value_->get_ref<const std::string&>();
  bool sizeOk = s.size() == 7 || (allowAlpha && s.size() == 9);
  if (!sizeOk || s[0] != '#') fail(std::string("expected ") + expected + ", got \"" + s.substr(0, 16) + "\"");
  uint32_t v = 0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    int d = hexDigit(s[i]);
    if (d < 0) fail(std::string("expected ") + expected + ", got \"" + s + "\"");
    // Each digit adds four bits, so eight digits just fill the 32. "#ff800080" gives 0xff800080,
    // split below into rgb 0xff8000 and alpha 128/255, about 0.5.
    v = v << 4 | uint32_t(d);
  }
  if (s.size() == 9) {
    rgb = v >> 8;
    alpha = double(v & 0xff) / 255.0;
  } else {
    rgb = v;
    alpha = 1;
  }
}

std::size_t JsonField::arraySize(std::size_t maxItems) const {
  require(value_ && value_->is_array(), "an array");
  if (value_->size() > maxItems) fail("more than " + std::to_string(maxItems) + " items");
  return value_->size();
}

std::vector<std::string> JsonField::objectKeys(std::size_t maxItems) const {
  require(value_ && value_->is_object(), "an object");
  if (value_->size() > maxItems) fail("more than " + std::to_string(maxItems) + " entries");
  std::vector<std::string> keys;
  keys.reserve(value_->size());
  for (auto it = value_->begin(); it != value_->end(); ++it) keys.push_back(it.key());
  return keys;
}

std::vector<double> JsonField::numbers(std::size_t n, double min, double max) const {
  std::string expected = "an array of " + std::to_string(n) + " numbers";
  // The exact size is settled here, because element() indexes the array without a check of its
  // own.
  require(value_ && value_->is_array() && value_->size() == n, expected.c_str());
  std::vector<double> out;
  for (std::size_t i = 0; i < n; ++i) out.push_back(element(i).number(min, max));
  return out;
}

}  // namespace rt
