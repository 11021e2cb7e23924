#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/DisplayContainer.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/ads/HouseAdViews.h"
#include "runtime/ads/NativeExtension.h"
#include "runtime/ads/TimedOverlay.h"

namespace rt {

// The desktop build's own component for the ad bridge: house ads drawn with the display tree, so the whole
// ad flow runs without an ad SDK. It reports the way the bridge expects a native ad SDK to: status events
// with code kAdsCode and a JSON report as level, and code kLogCode with a debug line.
//
// Calls (unknown ones answer a NativeError naming the call; none of the others answers a value except the
// two readiness queries):
// - "init" (the configuration as JSON text, not used): shows a house splash for splashMs, then reports
//   {"type":"splash"}. That report comes exactly once per component, also when nothing could be shown
//   (splashMs 0, no stage): then at once. A later "init" changes nothing.
// - "showVideo": shows a house rewarded video (full-stage overlay, a countdown of videoMs, the close button
//   kCloseButton from the start) and reports {"type":"video","action":"start"}. Tapping close removes it and
//   reports {"type":"video","action":"complete","complete":"true"} when the countdown had finished, else
//   "false". Without a stage it reports complete "false" at once. While one shows, another is ignored.
// - "showInterstitial" (Boolean asPopup): shows none and reports
//   {"type":"interstitial","action":"closed","complete":"false"} at once.
// - "isVideoReady": true, whether or not "init" came. "isInterstitialReady": false.
// - "makeToast" (text, integer length): shows the text as a toast over the app for kToastMs (a new toast
//   replaces the one that shows); a missing or non-text message answers a NativeError.
// - "showNative": shows none and reports {"type":"native","action":"complete"} at once, so a waiting
//   caller goes on.
// - "hideBanner", "setBannerPosition", "removeAds", "share2Wechat", "initAds": nothing to do; a log line.
// Every status reaches the context through the main queue, never inside call(). Countdowns follow rt::Clock
// time, checked on ENTER_FRAME. Destroying the component removes what it shows and sends nothing more.
class HouseAds : public NativeComponent {
 public:
  static constexpr const char* kExtensionId = "com.marrowquintlake.ane.AirGDT";

  static constexpr const char* kInit = "init";
  static constexpr const char* kShowVideo = "showVideo";
  static constexpr const char* kShowInterstitial = "showInterstitial";
  static constexpr const char* kIsVideoReady = "isVideoReady";
  static constexpr const char* kIsInterstitialReady = "isInterstitialReady";
  static constexpr const char* kMakeToast = "makeToast";
  static constexpr const char* kShowNative = "showNative";

  static constexpr const char* kAdsCode = "ads";
  static constexpr const char* kLogCode = "log";

  static constexpr const char* kSplashName = house_ad_views::kSplashName;
  static constexpr const char* kVideoName = house_ad_views::kVideoName;
  static constexpr const char* kCountdownName = house_ad_views::kCountdownName;
  static constexpr const char* kCloseButton = house_ad_views::kCloseButton;
  static constexpr const char* kToastName = house_ad_views::kToastName;

  static constexpr uint32_t kDefaultSplashMs = 2000;
  static constexpr uint32_t kDefaultVideoMs = 15000;
  static constexpr uint32_t kToastMs = 2000;

  // Registers this component for `extensionId` with NativeExtension.
  static void registerComponent(const std::string& extensionId = kExtensionId);
  // The stage the ads are shown on (held weakly); durations are read when an ad starts.
  static void setStage(std::shared_ptr<Stage> stage);
  static void setSplashMs(uint32_t ms);
  static void setVideoMs(uint32_t ms);
  static uint32_t splashMs();
  static uint32_t videoMs();

  HouseAds() = default;
  ~HouseAds() override;

  NativeValue call(const std::string& name, const NativeArgs& args) override;

 private:
  void init();
  void onSplashEnd();
  void showVideo();
  void onVideoFrame();
  void onCloseTap();
  void closeVideo();
  NativeValue makeToast(const NativeArgs& args);
  void report(const std::string& json) const;
  void log(const std::string& line) const;

  TimedOverlay splash_;
  bool initCalled_ = false;

  house_ad_views::Video video_;  // root null when no video shows
  uint32_t videoStart_ = 0;
  uint32_t videoMs_ = 0;
  bool watched_ = false;

  TimedOverlay toast_;
};

}  // namespace rt
