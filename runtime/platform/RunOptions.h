#pragma once
#include <optional>
#include <string>
#include <vector>

namespace rt {

// The settings of one run, from command-line flags (and QUILL_* environment variables for the endpoints).
// parse() fails with a message naming the flag for an unknown flag, a missing value or a malformed one.
struct RunOptions {
  bool headless = false;
  bool fullscreen = false;
  int width = 1920, height = 1080;  // the headless stage; a window opens at this size only when --size is given
  bool sizeGiven = false;
  std::string script;       // --script FILE: play a scenario and exit with its result
  std::string shotsDir = "build/shots";
  std::string assetsDir = "build/assets";
  std::string package;      // --package NAME: show this package's root clip instead of the app
  std::string dataDir;      // --data-dir DIR
  std::string lang;         // --lang en|zh-CN
  std::optional<unsigned> seed;
  std::string now;          // --now YYYY-MM-DDTHH:MM
  std::string ads = "house";  // house|none
  int adSplashMs = 2000;
  int adVideoMs = 5000;
  std::string input;        // touch|mouse|"" (what the device reports)
  bool checkAssets = false;

  struct Result {
    bool ok;
    std::string error;
  };
  Result parse(const std::vector<std::string>& args);
};

}  // namespace rt
