#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace rt {

// A checked view of one value inside a parsed JSON document, with its path (`symbols.Rabbit.layers[2].x`).
// Readers of untrusted documents ask for the type and range they need; a value that does not fit throws a
// FieldError naming the path and what was expected. FieldError never leaves the package reader, which
// turns it into an error text. A missing member is "absent"; an explicit null is present but isNull().
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JsonField {
 public:
  JsonField(const nlohmann::json* value, std::string path) : value_(value), path_(std::move(path)) {}

  const std::string& path() const { return path_; }
  bool present() const { return value_ != nullptr; }
  bool isNull() const { return value_ && value_->is_null(); }
  bool isString() const { return value_ && value_->is_string(); }
  bool isNumber() const { return value_ && value_->is_number(); }
  const nlohmann::json& raw() const { return *value_; }

  // A member of an object (absent when missing); fails when this is present but not an object.
  JsonField member(std::string_view key) const;
  // Element i of an array this field was checked to be.
  JsonField element(std::size_t i) const;

  // Required values (absent fails); the ranges are inclusive.
  double number(double min, double max) const;
  int integer(int min, int max) const;
  bool boolean() const;
  std::string string(std::size_t maxLength) const;
  // A colour "#rrggbb" (alpha 1), or "#rrggbbaa" when allowAlpha.
  void color(bool allowAlpha, uint32_t& rgb, double& alpha) const;

  // Optional values: the fallback when absent (a null is a type error like any other).
  double number(double min, double max, double fallback) const { return present() ? number(min, max) : fallback; }
  int integer(int min, int max, int fallback) const { return present() ? integer(min, max) : fallback; }
  bool boolean(bool fallback) const { return present() ? boolean() : fallback; }
  std::string string(std::size_t maxLength, std::string fallback) const {
    return present() ? string(maxLength) : std::move(fallback);
  }

  // The size of an array of at most maxItems (required), or of an object's members.
  std::size_t arraySize(std::size_t maxItems) const;
  std::vector<std::string> objectKeys(std::size_t maxItems) const;
  // An array of exactly n numbers in [min, max].
  std::vector<double> numbers(std::size_t n, double min, double max) const;

  [[noreturn]] void fail(const std::string& message) const;

 private:
  void require(bool ok, const char* expected) const;
  const nlohmann::json* value_;
  std::string path_;
};

}  // namespace rt
