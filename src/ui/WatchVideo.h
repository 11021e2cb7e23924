#pragma once
#include <memory>

#include "runtime/display/MovieClip.h"
#include "runtime/events/Event.h"
#include "runtime/events/Slot.h"

// The rewarded-video prompt: a full-screen page (symbol "WatchVideo" of the main package, with the close
// button `btnClose`) that stands between a tap and what it opens.
//
// show() remembers the request, queues "FX_WATCH_ADS", fits the page to the stage and shows it. A tap on
// btnClose stops the sound and hides the page; the request is dropped. A tap anywhere else stops the sound
// and asks the ad flow for a rewarded video; the page stays up meanwhile, and taps are ignored while that
// request is pending. At the answer the page hides, and only a video watched to its end runs the request's
// callback with its params. Where an interstitial stood in for the video, the page is still up when it
// closes and a new tap asks for a video again.
//
// Where the platform has no ad SDK at all (GDTController::isSupported is false: a desktop run with
// --ads none) the page is not shown and show() runs the callback with its params before it returns.
class WatchVideo : public rt::MovieClip {
 public:
  static constexpr const char* SYMBOL = "WatchVideo";
  static constexpr const char* FX_WATCH_ADS = "FX_WATCH_ADS";

  // The single prompt, built from its symbol on first use (an empty page, and a reported miss, when the
  // main package has no such symbol).
  static std::shared_ptr<WatchVideo> getInstance();
  // Links the class to its symbol in the class registry (once; getInstance does it too).
  static void registerClass();

  WatchVideo();

  // `callback` later receives `params` (an empty payload by default) once a video was watched to its end,
  // or at once without an ad SDK. A new show replaces an earlier request.
  void show(rt::Slot callback = {}, rt::Slot::Payload params = {});

 private:
  void onCloseTap(rt::Event& e);
  void onTap();
  void onVideoAnswer(bool watched);
  bool requestPending() const;
  void hide();

  rt::Slot callback_;
  rt::Slot::Payload params_;
};
