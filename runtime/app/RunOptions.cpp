#include "runtime/app/RunOptions.h"

#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>

namespace rt {

namespace {

bool toInt(const std::string& s, int& out, int min, int max) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || v < min || v > max) return false;
  out = v;
  return true;
}

}  // namespace

namespace {
RunOptions gCurrent;
}  // namespace

const RunOptions& RunOptions::current() { return gCurrent; }
void RunOptions::setCurrent(const RunOptions& options) { gCurrent = options; }

RunOptions::Result RunOptions::parse(const std::vector<std::string>& args) {
  if (const char* v = std::getenv("QUILL_AD_CONFIG_URL")) adConfigUrl = v;
  if (const char* v = std::getenv("QUILL_APP_INFO_URL")) appInfoUrl = v;
  using Setter = std::function<bool(const std::string&)>;
  auto text = [](std::string& field) { return Setter([&field](const std::string& v) { return field = v, true; }); };
  auto integer = [](int& field, int min, int max) {
    return Setter([&field, min, max](const std::string& v) { return toInt(v, field, min, max); });
  };
  std::map<std::string, Setter> valued = {
      {"--script", text(script)},
      {"--shots", text(shotsDir)},
      {"--assets", text(assetsDir)},
      {"--package", text(package)},
      {"--data-dir", text(dataDir)},
      {"--now", text(now)},
      {"--ad-config-url", text(adConfigUrl)},
      {"--app-info-url", text(appInfoUrl)},
      {"--app-id", text(appId)},
      {"--aspect-ratio", text(aspectRatio)},
      {"--device-maker", text(deviceMaker)},
      {"--ad-splash-ms", integer(adSplashMs, 0, 600000)},
      {"--ad-video-ms", integer(adVideoMs, 0, 600000)},
      {"--lang", [this](const std::string& v) { return (v == "en" || v == "zh-CN") && (lang = v, true); }},
      {"--ads", [this](const std::string& v) { return (v == "house" || v == "none") && (ads = v, true); }},
      {"--input", [this](const std::string& v) { return (v == "touch" || v == "mouse") && (input = v, true); }},
      {"--seed", [this](const std::string& v) {
         int s = 0;
         return toInt(v, s, 0, 2147483647) && (seed = static_cast<unsigned>(s), true);
       }},
      {"--size", [this](const std::string& v) {
         auto x = v.find('x');
         return x != std::string::npos && toInt(v.substr(0, x), width, 64, 16384) &&
                toInt(v.substr(x + 1), height, 64, 16384) && (sizeGiven = true);
       }},
  };
  std::map<std::string, bool*> flags = {
      {"--headless", &headless}, {"--fullscreen", &fullscreen}, {"--check-assets", &checkAssets}, {"--verbose", &verbose}};

  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (auto f = flags.find(a); f != flags.end()) {
      *f->second = true;
      continue;
    }
    auto v = valued.find(a);
    if (v == valued.end()) return {false, "unknown option " + a};
    if (i + 1 >= args.size()) return {false, a + " needs a value"};
    if (!v->second(args[++i])) return {false, "bad value for " + a + ": " + args[i]};
  }
  if (!script.empty()) headless = true;
  return {true, {}};
}

}  // namespace rt
