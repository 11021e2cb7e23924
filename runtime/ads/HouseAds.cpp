/*
 * Answers ad calls by name with home-made screens and tells the caller what happened through JSON
 * status reports. The splash and the video go onto one stage shared by all instances, and their
 * end is reported later; ad kinds with nothing to show are reported as over at once. A video runs
 * from showVideo through onVideoFrame, which counts down, to onCloseTap and closeVideo, which
 * reports whether it was watched to the end. The stage has to be set before anything can show, but
 * without it the splash and video calls still report an end.
 */
#include "runtime/ads/HouseAds.h"

#include <nlohmann/json.hpp>

#include "runtime/app/Clock.h"

namespace rt {

namespace {

struct Settings {
  // Weak, because these settings live as long as the process and must not keep the stage alive;
  // each user locks it and handles null.
  std::weak_ptr<Stage> stage;
  uint32_t splashMs = HouseAds::kDefaultSplashMs;
  uint32_t videoMs = HouseAds::kDefaultVideoMs;
};

Settings& settings() {
  static Settings s;
  return s;
}

// The reports, as JSON texts.
std::string splashReport() { return nlohmann::json{{"type", "splash"}}.dump(); }
std::string videoStartReport() { return nlohmann::json{{"type", "video"}, {"action", "start"}}.dump(); }
// The complete field goes out as the text "true" or "false", not as a JSON boolean, so a reader
// has to compare strings.
std::string closedReport(const char* type, const char* action, bool complete) {
  return nlohmann::json{{"type", type}, {"action", action}, {"complete", complete ? "true" : "false"}}.dump();
}
std::string nativeReport() { return nlohmann::json{{"type", "native"}, {"action", "complete"}}.dump(); }

// Calls that a desktop has nothing to do for.
bool isNoOp(const std::string& name) {
  static const char* const kNoOps[] = {"hideBanner", "setBannerPosition", "removeAds", "share2Wechat", "initAds"};
  for (const char* n : kNoOps) {
    if (name == n) return true;
  }
  return false;
}

}  // namespace

void HouseAds::registerComponent(const std::string& extensionId) {
  // Whether init was called and which video shows belong to the instance made here, while the
  // settings are common to all.
  NativeExtension::registerComponent(extensionId, [] { return std::make_shared<HouseAds>(); });
}

void HouseAds::setStage(std::shared_ptr<Stage> stage) { settings().stage = stage; }
void HouseAds::setSplashMs(uint32_t ms) { settings().splashMs = ms; }
void HouseAds::setVideoMs(uint32_t ms) { settings().videoMs = ms; }
uint32_t HouseAds::splashMs() { return settings().splashMs; }
uint32_t HouseAds::videoMs() { return settings().videoMs; }

// The stage also holds a video that still shows, so it would stay on screen after its owner is
// gone unless detached here.
HouseAds::~HouseAds() { detachFromParent(video_.root); }

// The two readiness questions are answered directly. The other known calls return an empty value
// and tell their outcome by status, except a toast without text, which is an error like an unknown
// name.
NativeValue HouseAds::call(const std::string& name, const NativeArgs& args) {
  if (name == kIsVideoReady) return true;
  if (name == kIsInterstitialReady) return false;
  if (name == kMakeToast) return makeToast(args);
  if (name == kInit) {
    init();
  } else if (name == kShowVideo) {
    showVideo();
  } else if (name == kShowInterstitial) {
    log("house ads: no interstitial on this platform");
    report(closedReport("interstitial", "closed", false));
  } else if (name == kShowNative) {
    log("house ads: no native ad on this platform");
    report(nativeReport());
  } else if (isNoOp(name)) {
    log("house ads: '" + name + "' has nothing to do here");
  } else {
    return NativeError{"house ads: unknown call '" + name + "'"};
  }
  return {};
}

void HouseAds::report(const std::string& json) const { postStatus(kAdsCode, json); }
void HouseAds::log(const std::string& line) const { postStatus(kLogCode, line); }

void HouseAds::init() {
  if (initCalled_) {
    log("house ads: already initialised");
    return;
  }
  // Set before the stage is looked up, so an init that finds no stage still counts and a second
  // call sends no second splash report.
  initCalled_ = true;
  uint32_t ms = splashMs();
  auto stage = settings().stage.lock();
  if (ms == 0 || !stage) {
    log(stage ? "house ads: no splash (0 ms)" : "house ads: no stage for the splash");
    report(splashReport());
    return;
  }
  splash_.show(stage, house_ad_views::splash(stage->stageWidth(), stage->stageHeight()), ms,
               slot(&HouseAds::onSplashEnd, this));
}

void HouseAds::onSplashEnd() { report(splashReport()); }

void HouseAds::showVideo() {
  // The root doubles as the sign that a video shows. A second request is only logged, so each
  // video has one start and one closing report.
  if (video_.root) {
    log("house ads: a video already shows");
    return;
  }
  auto stage = settings().stage.lock();
  if (!stage) {
    log("house ads: no stage for the video");
    report(closedReport("video", "complete", false));
    return;
  }
  // The length is copied, so a later setVideoMs changes the next video and not the one running.
  videoMs_ = videoMs();
  videoStart_ = Clock::current().now();
  watched_ = false;
  video_ = house_ad_views::video(stage->stageWidth(), stage->stageHeight(), videoMs_);
  video_.close->addEventListener(PointerEvent::CLICK, slot(&HouseAds::onCloseTap, this));
  video_.root->addEventListener(Event::ENTER_FRAME, slot(&HouseAds::onVideoFrame, this));
  stage->addChild(video_.root);
  report(videoStartReport());
  onVideoFrame();  // a 0 ms video is watched at once
}

void HouseAds::onVideoFrame() {
  // Once watched, the result and the final text stay as they are until the video is closed.
  if (!video_.root || watched_) return;
  uint32_t elapsed = Clock::current().now() - videoStart_;
  // Compared before subtracting, since the unsigned difference would wrap to a huge number. With
  // 5000 ms, 4200 elapsed leaves 800 and 5300 leaves 0.
  uint32_t remaining = elapsed >= videoMs_ ? 0 : videoMs_ - elapsed;
  video_.countdown->setText(house_ad_views::countdownText(remaining));
  if (remaining == 0) watched_ = true;
}

void HouseAds::onCloseTap() {
  if (!video_.root) return;
  onVideoFrame();  // the countdown may have run out since the last frame
  closeVideo();
}

void HouseAds::closeVideo() {
  video_.root->removeEventListener(Event::ENTER_FRAME, slot(&HouseAds::onVideoFrame, this));
  detachFromParent(video_.root);
  // Cleared before the report goes out, so a showVideo made in answer to it finds no video showing
  // and can start.
  video_ = {};
  report(closedReport("video", "complete", watched_));
}

NativeValue HouseAds::makeToast(const NativeArgs& args) {
  // The pointer reaches into args, so it is good only during this call; no arguments, or a first
  // one that is not a string, give null.
  const std::string* text = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
  if (!text) return NativeError{"house ads: makeToast needs the message text as its first argument"};
  auto stage = settings().stage.lock();
  if (!stage) {
    log("house ads: toast without a stage: " + *text);
    return {};
  }
  toast_.show(stage, house_ad_views::toast(*text, stage->stageWidth(), stage->stageHeight()), kToastMs);
  return {};
}

}  // namespace rt
