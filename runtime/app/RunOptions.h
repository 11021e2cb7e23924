#pragma once
#include <optional>
#include <string>
#include <vector>

namespace rt {

// The settings of one run, from command-line flags (and QUILL_* environment variables for the endpoints).
// Every flag is declared once, in RunOptions.cpp's table (one line each: name, field, help, check), and
// `--help` lists them all with their values and defaults.
struct RunOptions {
  bool headless = false;
  bool fullscreen = false;
  int width = 1920, height = 1080;  // the headless stage; a window opens at this size only when --size is given
  bool sizeGiven = false;
  std::string script;       // --script FILE: play a scenario and exit with its result
  std::string shotsDir = "build/shots";
  std::string assetsDir;    // --assets DIR ("" = look where the app is installed, see AssetsDir.h)
  std::string package;      // --package NAME: show this package's root clip instead of the app
  std::string dataDir;      // --data-dir DIR
  std::string lang;         // --lang en|zh-CN ("" = the system's language)
  std::optional<unsigned> seed;
  std::string now;          // --now YYYY-MM-DDTHH:MM
  std::string ads = "house";  // house|none
  int adSplashMs = 2000;
  int adVideoMs = 5000;
  std::string input;        // touch|mouse|"" (what the device reports)
  std::string video;        // --video mpv|scripted; "" = mpv in a window, scripted headless (on the manual clock)
  std::string renderer = "auto";  // --renderer auto|gpu|cpu: how a window's frames reach the screen
  bool checkAssets = false;
  bool verbose = false;     // --verbose: every log line, not only warnings and errors
  // Endpoints and descriptor of the maker's services (settings, not built in): the remote ad
  // configuration's base URL, scheme included ("" = none: the request fails at once), and the app's id and
  // aspect ratio sent to the application-information service.
  std::string adConfigUrl;   // --ad-config-url, or QUILL_AD_CONFIG_URL
  std::string appInfoUrl;    // --app-info-url, or QUILL_APP_INFO_URL
  std::string appId = "com.quillmere.english";  // --app-id
  std::string aspectRatio = "16:9";             // --aspect-ratio
  std::string deviceMaker;  // --device-maker: the device-maker text ("" = the platform's)

  // The options of this run, for the services that read the maker's endpoints (set by the runner).
  static const RunOptions& current();
  static void setCurrent(const RunOptions& options);

  // The outcome of parse. With ok the run goes on; else the program prints `output` (to stdout when the
  // exit code is 0: the help or the version; to stderr when it is 2: the fault, naming the flag, then the
  // usage line) and exits with `exitCode`.
  struct Result {
    bool ok = true;
    int exitCode = 0;
    std::string output;
  };
  static constexpr int kUsageError = 2;

  // Parses the arguments that follow the program's name. `program` and `version` are what --help and
  // --version show.
  Result parse(const std::vector<std::string>& args, const std::string& program = "quillmere",
               const std::string& version = "");
};

}  // namespace rt
