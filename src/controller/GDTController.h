#pragma once
#include <cstdint>
#include <memory>

#include <nlohmann/json.hpp>

#include "runtime/events/Event.h"
#include "runtime/events/Slot.h"

class VideoAdEvent;

// The ad flow over the ad bridge (AirGDT): the start-up splash, the rewarded video, interstitial requests
// and, where the bridge is supported, the quit dialog on the device's Back or Home key.
//
// Where the bridge is supported, the single instance listens to the bridge's ad events and to the stage's
// key presses (GameData::stage) from its creation on. Elsewhere the splash counts as ended at once and
// every video request answers false at once.
//
// showVideo: a ready video is shown (sound muted through SoundCtrller::adMute until it reports back) and its
// receiver later gets true only when it was watched to its end; else a ready interstitial stands in (the
// receiver stays pending, unanswered, until a later video reports); else the receiver gets false at once.
// A new request replaces the pending receiver. Receivers are Slots, so a receiver that is gone is skipped.
class GDTController : public rt::Object {
 public:
  static constexpr const char* QUIT_TITLE = "退出?";
  static constexpr const char* QUIT_MESSAGE = "你确定要退出游戏吗？";
  static constexpr const char* QUIT_YES = "是的";
  static constexpr const char* QUIT_NO = "不";

  // The single instance; null until getInstance() first runs.
  static inline std::shared_ptr<GDTController> instance;
  static GDTController& getInstance();

  GDTController();
  ~GDTController() override;
  GDTController(const GDTController&) = delete;
  GDTController& operator=(const GDTController&) = delete;

  // The splash has ended (or ads are unsupported).
  bool isSplashComplete = false;
  // An interstitial or native ad is up.
  bool isAdShowed = false;

  // Unsupported: `callback` runs before init returns. Supported: the bridge's init with `config`, and
  // `callback` (no payload) runs once at the first splash report.
  void init(const nlohmann::json& config, rt::Slot callback);
  // `callback` receives one bool: true only for a video watched to its end.
  void showVideo(rt::Slot callback = {});
  // Shows no ad: clears isAdShowed and calls `callback` (no payload) before returning.
  void showInterstitial(rt::Slot callback = {});
  // Supported: isAdShowed set, the bridge's showNative, `callback` at the native ad's end. Else at once.
  void showNative(rt::Slot callback = {});
  void hideBanner(bool hide);
  void changeBannerPosition(int32_t position);
  void removeAds();

  // True where the ad bridge is supported; false where the platform has no ad SDK at all (--ads none).
  bool isSupported() const { return supported_; }

  // True while a video asked for by showVideo is up (until its report), or an interstitial that stood in
  // for it is up (until it closes): the prompt ignores taps meanwhile.
  bool isVideoPending() const { return videoShowing_ || standInShowing_; }

 private:
  void onSplashComplete();
  void onVideoComplete(VideoAdEvent& e);
  void onInterstitialComplete();
  void onNativeComplete();
  void onBannerReceived();
  void onKeyDown(rt::KeyEvent& e);
  void onQuitAnswer(bool yes);
  // Unmutes and gives the pending receiver its answer.
  void answerVideo(bool complete);

  bool supported_ = false;
  rt::Slot splashCallback_;
  rt::Slot videoCallback_;
  rt::Slot interstitialCallback_;
  rt::Slot nativeCallback_;
  bool videoShowing_ = false;
  bool standInShowing_ = false;
};
