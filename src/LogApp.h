#pragma once
#include <string>

#include <nlohmann/json.hpp>

// Analytics events by name, sent where a child enters a part, a game or a page. No analytics service is
// attached to this app: an event only writes "[LOG]" + its name to the log, at info level under the tag
// "analytics" (the parameters are accepted and not written).
class LogApp {
 public:
  static LogApp& getInstance();

  // Nothing to set up; kept so that start-up reads as a list of services.
  void init() {}
  void logEvent(const std::string& name, const nlohmann::json& params = nullptr);
};
