#pragma once
#include <sstream>
#include <string>
#include <string_view>
#include <typeinfo>

namespace rt {

// The one log of the engine and the app. A line has a level and a tag naming the subsystem that wrote it
// ("Sound", "Store", "app", "analytics"). Lines at or above the threshold go to stderr; the threshold is
// Warning unless a run asks for more (--verbose: Debug). A live LogCapture takes every line of every level
// instead, so tests read what was logged without touching stderr.
enum class LogLevel { Error, Warning, Info, Debug };

// The lowest level written to stderr (Error < Warning < Info < Debug). Default Warning.
void setLogThreshold(LogLevel level);
LogLevel logThreshold();

// True when a line of this level would reach anyone (stderr or a capture): callers may skip composing it.
bool logWanted(LogLevel level);

// Writes one finished line (no trailing newline) at a level under a tag.
void writeLog(LogLevel level, std::string_view tag, const std::string& line);

// The readable name of a C++ type ("GameData", "rt::Stage").
std::string demangledName(const std::type_info& type);

// Writes "[" + tag + "] " followed by the parts, each with operator<<, not separated.
template <class... V>
void logAt(LogLevel level, std::string_view tag, const V&... parts) {
  if (!logWanted(level)) return;
  std::ostringstream line;
  line << '[' << tag << "] ";
  (line << ... << parts);
  writeLog(level, tag, line.str());
}

template <class... V>
void logError(std::string_view tag, const V&... parts) {
  logAt(LogLevel::Error, tag, parts...);
}
template <class... V>
void logWarning(std::string_view tag, const V&... parts) {
  logAt(LogLevel::Warning, tag, parts...);
}
template <class... V>
void logInfo(std::string_view tag, const V&... parts) {
  logAt(LogLevel::Info, tag, parts...);
}
template <class... V>
void logDebug(std::string_view tag, const V&... parts) {
  logAt(LogLevel::Debug, tag, parts...);
}

}  // namespace rt
