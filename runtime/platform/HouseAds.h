#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/DisplayContainer.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/platform/NativeExtension.h"

namespace rt {

// The desktop build's own ad component for the ad bridge: house ads drawn with the display tree, so the
// whole ad flow runs without an ad SDK.
//
// Calls (arguments are ignored):
// - "init": shows a house splash over the stage for splashMs, then removes it; answers true. Status codes
//   kSplashPresent when it shows, kSplashDismissed when it goes. With splashMs 0 both follow at once and
//   nothing is drawn. An "init" while a splash shows changes nothing.
// - "isVideoReady": true, whether or not "init" came.
// - "showVideo": shows a house rewarded video with a countdown of videoMs and a close button (the tappable
//   container named kCloseButton, there from the start); answers true, or false while one already shows.
//   Status codes kVideoStart when it shows, kVideoComplete when the countdown ends (at once for 0), and
//   kVideoClose when the button is tapped, early or after. A video closed early never completes.
// - anything else: a NativeError naming the call.
// Every status has level kLevel and reaches the context through the main queue, never inside call().
// Countdowns follow rt::Clock time, checked on ENTER_FRAME. Without a stage the timing and the status
// codes are the same, only nothing is drawn. Destroying the component removes what it shows.
class HouseAds : public NativeComponent {
 public:
  static constexpr const char* kExtensionId = "com.quillmere.ads";

  static constexpr const char* kInit = "init";
  static constexpr const char* kIsVideoReady = "isVideoReady";
  static constexpr const char* kShowVideo = "showVideo";

  static constexpr const char* kSplashPresent = "onSplashPresent";
  static constexpr const char* kSplashDismissed = "onSplashDismissed";
  static constexpr const char* kVideoStart = "onVideoStart";
  static constexpr const char* kVideoComplete = "onVideoComplete";
  static constexpr const char* kVideoClose = "onVideoClose";
  static constexpr const char* kLevel = "status";

  static constexpr const char* kSplashName = "houseSplash";
  static constexpr const char* kVideoName = "houseVideo";
  static constexpr const char* kCountdownName = "countdown";
  static constexpr const char* kCloseButton = "btnClose";

  static constexpr uint32_t kDefaultSplashMs = 2000;
  static constexpr uint32_t kDefaultVideoMs = 15000;

  // Registers this component for `extensionId` with NativeExtension.
  static void registerComponent(const std::string& extensionId = kExtensionId);
  // The stage the ads are shown on (held weakly); settings read when an ad starts.
  static void setStage(std::shared_ptr<Stage> stage);
  static void setSplashMs(uint32_t ms);
  static void setVideoMs(uint32_t ms);
  static uint32_t splashMs();
  static uint32_t videoMs();

  HouseAds() = default;
  ~HouseAds() override;

  NativeValue call(const std::string& name, const NativeArgs& args) override;

 private:
  bool showSplash();
  void onSplashFrame();
  bool showVideo();
  void onVideoFrame();
  void onCloseTap();
  void completeVideo();

  std::shared_ptr<DisplayContainer> splash_;  // null when no splash runs
  uint32_t splashStart_ = 0;
  uint32_t splashMs_ = 0;

  std::shared_ptr<DisplayContainer> video_;  // null when no video shows
  std::shared_ptr<TextField> countdown_;
  uint32_t videoStart_ = 0;
  uint32_t videoMs_ = 0;
  bool videoCompleted_ = false;
};

}  // namespace rt
