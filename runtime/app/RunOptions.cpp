/*
 * Turns command-line arguments into the settings of a run and keeps one copy of them for the whole
 * process. parse() binds the flags to its own fields through declareFlags(), lets CLI11 check and
 * store the values, then settles what a plain binding can't express: the two sides of the size,
 * whether a seed was given, and that a script implies headless. Help, version and faults come back
 * as a Result, so nothing here prints or exits.
 */
#include "runtime/app/RunOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>

#include "runtime/app/WallClock.h"

namespace rt {

namespace {

// Holds the defaults until setCurrent() is called.
RunOptions gCurrent;

constexpr int kMinSide = 64, kMaxSide = 16384;
constexpr int kMaxAdMs = 600000;
constexpr const char* kDescription =
    "A children's English-vocabulary app. Opens a window; --headless runs it without one on a manual clock, "
    "and --script plays a scenario on it.";

// Accepts a number only when it fills the whole text and lies within min..max, so "12a", an empty
// string and an overflowing value fail. On failure out keeps its old value.
bool toInt(const std::string& s, int& out, int min, int max) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || v < min || v > max) return false;
  out = v;
  return true;
}

// "WxH" with both sides within kMinSide..kMaxSide.
bool parseSize(const std::string& text, int& width, int& height) {
  // Splits at the first x: "1920x1080" gives 1920 and 1080, while "800x600x2" fails because
  // "600x2" is not a whole number. The width may already be written when the height fails, so
  // callers should use the sides only on success.
  auto x = text.find('x');
  return x != std::string::npos && toInt(text.substr(0, x), width, kMinSide, kMaxSide) &&
         toInt(text.substr(x + 1), height, kMinSide, kMaxSide);
}

const CLI::Validator kSizeCheck(
    [](std::string& text) {
      // The sides parsed here are thrown away; a CLI11 validator only answers with an empty string
      // for a good value or with the fault. parse() reads the text again afterwards.
      int w = 0, h = 0;
      return parseSize(text, w, h) ? std::string()
                                   : "not WxH with sides from " + std::to_string(kMinSide) + " to " +
                                         std::to_string(kMaxSide);
    },
    "WxH");

// Checks the form only; the option keeps the text as given.
const CLI::Validator kTimeCheck(
    [](std::string& text) { return WallClock::parse(text) ? std::string() : "not a local time YYYY-MM-DDTHH:MM"; },
    "YYYY-MM-DDTHH:MM");

// The flags, one line each. A new flag is one more line here and a field in RunOptions.
void declareFlags(CLI::App& app, RunOptions& o, std::string& size, unsigned& seed) {
  app.add_flag("--headless", o.headless, "Run without a window or sound device, on the manual clock");
  app.add_flag("--fullscreen", o.fullscreen, "Open the window full screen");
  app.add_option("--size", size, "Stage size (a window opens at this size)")->check(kSizeCheck)->type_name("");
  app.add_option("--script", o.script, "Play this scenario headless; exit 0 when every expect held")
      ->type_name("FILE");
  app.add_option("--shots", o.shotsDir, "Folder of the scenario's screenshots")->type_name("DIR");
  app.add_option("--assets", o.assetsDir, "Folder of the built asset packages")->type_name("DIR");
  app.add_option("--package", o.package, "Show this package's root clip instead of the app")->type_name("NAME");
  app.add_option("--data-dir", o.dataDir, "Folder of the local stores (:memory: keeps them in memory)")
      ->type_name("DIR");
  app.add_option("--lang", o.lang, "Language of the pictures (default: the system's)")
      ->check(CLI::IsMember({"en", "zh-CN"}));
  // The bound variable starts at 0, and captured defaults would show that in the help as if it
  // were the seed, so the default text is blanked.
  app.add_option("--seed", seed, "Seed of the random order (default: a new one each run)")
      ->type_name("N")
      ->default_str("");
  app.add_option("--now", o.now, "Local start time of the calendar")->check(kTimeCheck);
  app.add_option("--ads", o.ads, "house: the desktop's own ads; none: no ads at all")
      ->check(CLI::IsMember({"house", "none"}));
  app.add_option("--ad-splash-ms", o.adSplashMs, "Length of the house splash ad")->check(CLI::Range(0, kMaxAdMs));
  app.add_option("--ad-video-ms", o.adVideoMs, "Length of the house rewarded video")
      ->check(CLI::Range(0, kMaxAdMs));
  app.add_option("--input", o.input, "Pointer input mode (default: what the device reports)")
      ->check(CLI::IsMember({"touch", "mouse"}));
  app.add_option("--video", o.video, "Video backend (default: mpv in a window, scripted when headless)")
      ->check(CLI::IsMember({"mpv", "scripted"}));
  app.add_option("--renderer", o.renderer,
                 "How a window's frames reach the screen: gpu composes them with OpenGL, cpu draws them with cairo "
                 "and shows the picture; auto takes cpu where OpenGL draws in software")
      ->check(CLI::IsMember({"auto", "gpu", "cpu"}));
  app.add_flag("--check-assets", o.checkAssets, "Check every built package and exit");
  app.add_flag("--verbose", o.verbose, "Log everything, not only warnings and errors");
  // The environment variable is used only when the flag is absent from the command line.
  app.add_option("--ad-config-url", o.adConfigUrl, "Base URL of the remote ad configuration")
      ->envname("QUILL_AD_CONFIG_URL");
  app.add_option("--app-info-url", o.appInfoUrl, "Base URL of the remote application information")
      ->envname("QUILL_APP_INFO_URL");
  app.add_option("--app-id", o.appId, "The app's id sent to the maker's services");
  app.add_option("--aspect-ratio", o.aspectRatio, "The app's aspect ratio sent to the maker's services");
  app.add_option("--device-maker", o.deviceMaker, "The device-maker text (default: the platform's)");
}

}  // namespace

const RunOptions& RunOptions::current() { return gCurrent; }
// Stores a copy, so later changes to the caller's options don't show through current(), while
// references already handed out see the new values.
void RunOptions::setCurrent(const RunOptions& options) { gCurrent = options; }

RunOptions::Result RunOptions::parse(const std::vector<std::string>& args, const std::string& program,
                                     const std::string& version) {
  CLI::App app(kDescription, program);
  // A flag given twice takes its last value, so a caller can override what a script line sets.
  app.option_defaults()->always_capture_default()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.set_help_flag("-h,--help", "Print this help and exit");
  if (!version.empty()) app.set_version_flag("--version", version, "Print the version and exit");
  // Size and seed go through locals because their fields have other shapes: two integers and an
  // optional. Building the text from the present sides makes the help show 1920x1080 as the
  // default.
  std::string size = std::to_string(width) + "x" + std::to_string(height);
  unsigned seedValue = 0;
  declareFlags(app, *this, size, seedValue);

  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes the last argument first
  try {
    // Help and version requests arrive as exceptions too. Both derive from ParseError, so their
    // handlers must come first or they would be reported as usage errors.
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    return {false, 0, app.help()};
  } catch (const CLI::CallForVersion& e) {
    return {false, 0, program + " " + e.what() + "\n"};
  } catch (const CLI::ParseError& e) {
    return {false, kUsageError,
            program + ": " + e.what() + "\nUsage: " + program + " [OPTIONS]\nRun with --help for more information.\n"};
  }
  // Records that the flag was present, even when its value equals the default, since a window
  // takes this size only when it was asked for.
  sizeGiven = app.count("--size") > 0;
  if (sizeGiven) parseSize(size, width, height);
  // Without the flag seed stays empty, which keeps an explicit --seed 0 distinct from no seed.
  if (app.count("--seed") > 0) seed = seedValue;
  // Applied after parsing, so a script runs headless whether or not --headless was given.
  if (!script.empty()) headless = true;
  return {};
}

}  // namespace rt
