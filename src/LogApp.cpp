#include "LogApp.h"

#include "runtime/log/Log.h"

namespace {

constexpr const char* kEventPrefix = "[LOG]";
// Analytics lines have a tag of their own, so a run can tell them from the debug lines.
constexpr const char* kAnalyticsTag = "analytics";

}  // namespace

LogApp& LogApp::getInstance() {
  static LogApp instance;
  return instance;
}

void LogApp::logEvent(const std::string& name, const nlohmann::json&) {
  if (rt::logWanted(rt::LogLevel::Info)) rt::writeLog(rt::LogLevel::Info, kAnalyticsTag, kEventPrefix + name);
}
