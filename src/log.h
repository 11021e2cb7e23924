#pragma once
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

// The debug log. log(object, values...) writes one line: "[" + the object's class name + "] " followed by the
// values separated by commas. The object may be a reference or a pointer (its dynamic class is named; a null
// pointer is named "null"), or a text, which is then taken as the class name itself (for static code:
// log("GameData", "bad key", key)). Values are written with operator<< (JSON values, numbers, texts).
//
// Lines go to stderr, or to the sink installed with setLogSink (tests read them through LogCapture).
using LogSink = std::function<void(const std::string& line)>;

// Installs a sink for every later line and returns the previous one; an empty sink restores stderr.
LogSink setLogSink(LogSink sink);
// Writes one finished line to the sink (or stderr).
void logLine(const std::string& line);
// The readable name of a C++ type ("GameData", "rt::Stage").
std::string demangledName(const std::type_info& type);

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

}  // namespace logdetail

template <class T, class... V>
void log(const T& object, const V&... values) {
  std::ostringstream line;
  line << "[" << logdetail::classNameOf(object) << "] ";
  const char* separator = "";
  ((line << separator << values, separator = ","), ...);
  logLine(line.str());
}

// Collects every debug line written while it lives (and only those), then restores the previous sink.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  // True when some line contains the text.
  bool contains(std::string_view text) const;

 private:
  std::vector<std::string> lines_;
  LogSink previous_;
};
