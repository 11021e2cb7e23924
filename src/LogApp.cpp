#include "LogApp.h"

#include "log.h"

namespace {

constexpr const char* kEventPrefix = "[LOG]";

}  // namespace

LogApp& LogApp::getInstance() {
  static LogApp instance;
  return instance;
}

void LogApp::logEvent(const std::string& name, const nlohmann::json&) { logLine(kEventPrefix + name); }
