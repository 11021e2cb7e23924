#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/events/EventDispatcher.h"
#include "runtime/ads/NativeExtension.h"

// The app's side of the native ad component (extension EXTENSION_ID): ad requests become named native calls,
// and the component's "ads" status reports become the ad events of events/ (dispatched on this object, not
// bubbling). Every status level is written to the debug log while logEnabled is set.
//
// Supported means that the platform gave a native context for the extension; without one every call does
// nothing and both readiness queries answer false. The single instance is kept only when it has a context:
// without one getInstance() logs the error and hands out an inert object, and the next call tries again.
class AirGDT : public rt::EventDispatcher {
  struct Token {};

 public:
  static constexpr const char* EXTENSION_ID = "com.marrowquintlake.ane.AirGDT";
  static constexpr const char* CODE_ADS = "ads";
  static constexpr const char* NO_CONTEXT_ERROR =
      "Error - Extension context is null. Please check if extension.xml is set up correctly.";

  // True when the single instance has a live context, or (before it exists) when the platform has a
  // component for the extension, so asking never builds one.
  static bool isSupported();
  // The device-maker text names iOS and the operating system is no simulator (x86_64, i386); the first form
  // asks rt::System for both texts.
  static bool isIOS();
  static bool isIOS(const std::string& deviceMaker, const std::string& osName);
  // Never null: the single instance, or an inert object when no context could be made.
  static std::shared_ptr<AirGDT> getInstance();
  // Drops the single instance and its context (for a restart of the ad flow, and tests).
  static void dispose();

  explicit AirGDT(Token);
  ~AirGDT() override;

  bool logEnabled = true;

  // Sends "init" with the JSON text of `config` merged over the default ad configuration.
  void init(const nlohmann::json& config);
  void showInterstitial(bool asPopup = false);
  void showVideo();
  bool isVideoReady();
  bool isInterstitialReady();
  void makeToast(const std::string& message, int32_t length = 1);
  void hideBanner(bool hide);
  void setBannerPosition(int32_t position);
  void showNative();
  void removeAds();
  void share2Wechat();
  void initAds();

  // The default ad configuration with every key of `config` copied over it; a non-object adds nothing.
  static nlohmann::json mergedConfig(const nlohmann::json& config);
  // The ad event for one decoded "ads" report, or null when the report matches no rule.
  static std::unique_ptr<rt::Event> eventForReport(const nlohmann::json& report);

 private:
  void onStatus(rt::StatusEvent& e);
  void send(const char* name, const rt::NativeArgs& args = {});
  bool ask(const char* name);
  // A debug line "[AirGDT] text" while logEnabled.
  void debug(const std::string& text) const;

  std::shared_ptr<rt::NativeExtension> context_;
};
