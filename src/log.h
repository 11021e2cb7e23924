#pragma once
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "runtime/log/Log.h"
#include "runtime/log/LogCapture.h"

// The app's debug log, on the engine's one log under the tag "app". log(object, values...) writes one
// line: "[" + the object's class name + "] " followed by the values separated by commas. The object may be
// a reference or a pointer (its dynamic class is named; a null pointer is named "null"), or a text, which
// is then taken as the class name itself (for static code: log("GameData", "bad key", key)). Values are
// written with operator<< (JSON values, numbers, texts).
//
// log writes at debug level (shown with --verbose); logWarning writes the same line at warning level, for
// failures a user of the app should see (bad data, a missing package). Tests read both through LogCapture.
using rt::LogCapture;

// The tag of the app's lines.
inline constexpr std::string_view kAppLogTag = "app";

using rt::demangledName;

namespace logdetail {

template <class T>
std::string classNameOf(const T& object) {
  using D = std::remove_cvref_t<T>;
  if constexpr (std::is_convertible_v<const D&, std::string_view>) {
    return std::string(std::string_view(object));
  } else if constexpr (std::is_pointer_v<D>) {
    if (object == nullptr) return "null";
    return demangledName(typeid(*object));
  } else {
    return demangledName(typeid(object));
  }
}

template <class T, class... V>
void write(rt::LogLevel level, const T& object, const V&... values) {
  if (!rt::logWanted(level)) return;
  std::ostringstream line;
  line << "[" << classNameOf(object) << "] ";
  const char* separator = "";
  ((line << separator << values, separator = ","), ...);
  rt::writeLog(level, kAppLogTag, line.str());
}

}  // namespace logdetail

// The values written one after another with operator<<, for one composed value of a line.
template <class... V>
std::string logText(const V&... values) {
  std::ostringstream text;
  (text << ... << values);
  return text.str();
}

template <class T, class... V>
void log(const T& object, const V&... values) {
  logdetail::write(rt::LogLevel::Debug, object, values...);
}

template <class T, class... V>
void logWarning(const T& object, const V&... values) {
  logdetail::write(rt::LogLevel::Warning, object, values...);
}
