/*
 * Turns ad requests into named calls on a native extension context, and that context's status
 * events into typed ad events. Requests leave through send or ask, which both give up when the
 * context is missing or disposed. Reports arrive in onStatus, which parses the JSON text and lets
 * eventForReport choose the event to dispatch. One shared instance is kept, and only if its
 * context could be made.
 */
#include "ane/AirGDT/AirGDT.h"

#include <cmath>
#include <limits>

#include "ane/AirGDT/events/BannerAdEvent.h"
#include "ane/AirGDT/events/InterstitialAdEvent.h"
#include "ane/AirGDT/events/NativeAdEvent.h"
#include "ane/AirGDT/events/SplashAdEvent.h"
#include "ane/AirGDT/events/VideoAdEvent.h"
#include "log.h"
#include "runtime/json/JsonReader.h"
#include "runtime/system/System.h"

namespace {

constexpr std::size_t kReportShownChars = 200;  // of a refused report, in the log

// The holder is built on first use. It is returned by reference so that getInstance can fill it
// and dispose can empty it.
std::shared_ptr<AirGDT>& single() {
  static std::shared_ptr<AirGDT> instance;
  return instance;
}

const nlohmann::json& defaultConfig() {
  static const nlohmann::json defaults = {
      {"appId", ""},          {"splashId", ""}, {"bannerId", ""}, {"bannerPosition", 2},
      {"interstitialId", ""}, {"videoId", ""},  {"nativeId", ""},
  };
  return defaults;
}

// A report field as text; "" when it is missing or not a text.
std::string text(const nlohmann::json& report, const char* key) {
  auto it = report.find(key);
  return it != report.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Only the exact text "true" counts as true.
bool isTrueText(const nlohmann::json& report, const char* key) { return text(report, key) == "true"; }

// A report field as any JSON value; null when missing.
nlohmann::json value(const nlohmann::json& report, const char* key) {
  auto it = report.find(key);
  return it != report.end() ? *it : nlohmann::json();
}

// A number field cut to a whole number (towards zero, within 32 bits); 0 when missing or not a number.
int32_t wholeNumber(const nlohmann::json& report, const char* key) {
  auto it = report.find(key);
  if (it == report.end() || !it->is_number()) return 0;
  // Cuts first and clamps second, because casting a double outside the int32_t range is undefined:
  // 320.9 gives 320 and 3e9 gives 2147483647.
  double v = std::trunc(it->get<double>());
  constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(v < lo ? lo : v > hi ? hi : v);
}

}  // namespace

// The constructor is public so that make_shared can reach it, and takes the private Token that
// getInstance passes. When no context can be made the object still exists, but it listens to
// nothing and its calls do nothing.
AirGDT::AirGDT(Token) {
  context_ = rt::NativeExtension::create(EXTENSION_ID);
  if (!context_) {
    debug(NO_CONTEXT_ERROR);
    return;
  }
  context_->addEventListener(rt::StatusEvent::STATUS, rt::slot(&AirGDT::onStatus, this));
}

AirGDT::~AirGDT() {
  if (context_) context_->dispose();
}

bool AirGDT::isSupported() {
  if (auto& s = single()) return s->context_ && !s->context_->disposed();
  return rt::NativeExtension::hasComponent(EXTENSION_ID);
}

bool AirGDT::isIOS() { return isIOS(rt::System::deviceMaker(), rt::System::os()); }

bool AirGDT::isIOS(const std::string& deviceMaker, const std::string& osName) {
  // The searches are case-sensitive and match anywhere in the text, so a maker text with "ios" in
  // small letters does not count.
  return deviceMaker.find("iOS") != std::string::npos && osName.find("x86_64") == std::string::npos &&
         osName.find("i386") == std::string::npos;
}

std::shared_ptr<AirGDT> AirGDT::getInstance() {
  auto& s = single();
  if (s) return s;
  auto made = std::make_shared<AirGDT>(Token{});
  if (made->context_) s = made;
  return made;
}

// Only the shared reference is dropped. The context is disposed in the destructor, so a caller
// that still holds the pointer keeps both the object and its context alive.
void AirGDT::dispose() { single().reset(); }

nlohmann::json AirGDT::mergedConfig(const nlohmann::json& config) {
  nlohmann::json merged = defaultConfig();
  if (config.is_object()) {
    // Replaces whole top-level values: {"bannerPosition": 1} changes that key alone, a key without
    // a default is added, and a nested object is not merged into the old value.
    for (const auto& [key, v] : config.items()) merged[key] = v;
  }
  return merged;
}

void AirGDT::init(const nlohmann::json& config) {
  // Null is accepted silently as a wish for the defaults; other non-objects also get the defaults
  // but leave a log line.
  if (!config.is_object() && !config.is_null()) debug("init: the configuration is not an object; defaults sent");
  send("init", {mergedConfig(config).dump()});
}

void AirGDT::showInterstitial(bool asPopup) { send("showInterstitial", {asPopup}); }
void AirGDT::showVideo() { send("showVideo"); }
bool AirGDT::isVideoReady() { return ask("isVideoReady"); }
bool AirGDT::isInterstitialReady() { return ask("isInterstitialReady"); }
void AirGDT::makeToast(const std::string& message, int32_t length) {
  send("makeToast", {message, static_cast<int64_t>(length)});
}
void AirGDT::hideBanner(bool hide) { send("hideBanner", {hide}); }
void AirGDT::setBannerPosition(int32_t position) { send("setBannerPosition", {static_cast<int64_t>(position)}); }
void AirGDT::showNative() { send("showNative"); }
void AirGDT::removeAds() { send("removeAds"); }
void AirGDT::share2Wechat() { send("share2Wechat"); }
void AirGDT::initAds() { send("initAds"); }

void AirGDT::send(const char* name, const rt::NativeArgs& args) {
  if (!context_ || context_->disposed()) return;
  rt::NativeValue answer = context_->call(name, args);
  // The answer is used only to log an error; callers of a request are not told that it failed.
  if (std::holds_alternative<rt::NativeError>(answer)) debug(std::string(name) + ": " + rt::toString(answer));
}

bool AirGDT::ask(const char* name) {
  if (!context_ || context_->disposed()) return false;
  rt::NativeValue answer = context_->call(name, {});
  // A native error or an answer of another type is logged and counts as false, so a failed query
  // reads as "not ready".
  if (const bool* b = std::get_if<bool>(&answer)) return *b;
  debug(std::string(name) + ": not a Boolean answer: " + rt::toString(answer));
  return false;
}

void AirGDT::onStatus(rt::StatusEvent& e) {
  debug(e.level);
  if (e.code != CODE_ADS) return;
  std::optional<nlohmann::json> report = rt::readJson(e.level);
  if (!report || !report->is_object()) {
    debug("an ads report that is not a usable JSON object is ignored: " + e.level.substr(0, kReportShownChars));
    return;
  }
  if (auto event = eventForReport(*report)) dispatchEvent(*event);
}

std::unique_ptr<rt::Event> AirGDT::eventForReport(const nlohmann::json& report) {
  if (!report.is_object()) return nullptr;
  const std::string type = text(report, "type");
  const std::string action = text(report, "action");
  // A splash report matches on its type alone, whatever its action says.
  if (type == "splash") return std::make_unique<SplashAdEvent>(SplashAdEvent::AD_COMPLETE);
  if (type == "interstitial" && action == "closed") {
    return std::make_unique<InterstitialAdEvent>(InterstitialAdEvent::AD_COMPLETE, isTrueText(report, "complete"));
  }
  // Must stay ahead of the plain video test below, which accepts any action. With "complete" the
  // report becomes VIDEO_COMPLETE; with any other action, or none, it becomes VIDEO_Event.
  if (type == "video" && action == "complete") {
    return std::make_unique<VideoAdEvent>(VideoAdEvent::VIDEO_COMPLETE,
                                          nlohmann::json{{"complete", isTrueText(report, "complete")}});
  }
  if (type == "video") {
    return std::make_unique<VideoAdEvent>(
        VideoAdEvent::VIDEO_Event, nlohmann::json{{"message", value(report, "event")}, {"extra", value(report, "extra")}});
  }
  if (type == "native" && action == "complete") return std::make_unique<NativeAdEvent>(NativeAdEvent::AD_COMPLETE);
  if (type == "banner" && action == "show") {
    // A missing or non-numeric size does not hold the event back; it arrives with 0 in that place.
    return std::make_unique<BannerAdEvent>(BannerAdEvent::BANNER_RECEIVED, wholeNumber(report, "width"),
                                           wholeNumber(report, "height"));
  }
  return nullptr;
}

void AirGDT::debug(const std::string& text) const {
  if (logEnabled) log(*this, text);
}
