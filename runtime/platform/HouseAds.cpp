/*
 * Answers named calls by drawing a splash or a video-style panel over the stage, and reports each
 * step through postStatus(). Both are driven by frame events that compare the clock with a start
 * time. The splash removes itself when its time is up; the video only marks itself complete and
 * stays until its close button is tapped. Stage and durations are shared by all instances, and
 * each showing copies its duration at the start, so a later change affects only the next one.
 */
#include "runtime/platform/HouseAds.h"

#include "runtime/platform/Clock.h"

namespace rt {

namespace {

// Looks of the house ads.
constexpr uint32_t kSplashColor = 0xfff3c4;
constexpr uint32_t kSplashTextColor = 0xb07a2a;
constexpr uint32_t kVideoBackColor = 0x101820;
constexpr double kVideoBackAlpha = 0.92;
constexpr uint32_t kVideoPanelColor = 0x3a7bd5;
constexpr uint32_t kTextColor = 0xffffff;
constexpr double kPanelShare = 0.6;  // of the stage's width and height
constexpr double kPanelCorner = 48;
constexpr double kTitleSize = 72;
constexpr double kLineSize = 40;
constexpr double kCloseRadius = 40;
constexpr double kCloseMargin = 32;
constexpr double kCrossHalf = 14;
constexpr double kCrossThickness = 6;
constexpr uint32_t kCloseColor = 0xffffff;
constexpr uint32_t kCrossColor = 0x333333;
constexpr uint32_t kMsPerSecond = 1000;
constexpr const char* kFont = "Sans Bold";

// One set for the process. The stage is held weakly, so these settings do not keep it alive and
// each use must lock it and cope with null.
struct Settings {
  std::weak_ptr<Stage> stage;
  uint32_t splashMs = HouseAds::kDefaultSplashMs;
  uint32_t videoMs = HouseAds::kDefaultVideoMs;
};

Settings& settings() {
  static Settings s;
  return s;
}

// Unsigned subtraction stays right when the clock wraps: a start of 4294967290 and a reading of 10
// give 16.
uint32_t elapsedSince(uint32_t start) { return Clock::current().now() - start; }

std::shared_ptr<TextField> centredText(const std::string& text, double size, double width, double y) {
  auto t = std::make_shared<TextField>();
  t->setFont(kFont);
  t->setSize(size);
  t->setColor(kTextColor);
  t->setAlign(TextField::Align::Center);
  t->setBox(width, 0);
  t->setText(text);
  t->setMouseEnabled(false);
  t->setY(y);
  return t;
}

// A full-stage container filled with one colour: it also takes every tap meant for what lies beneath.
std::shared_ptr<DisplayContainer> overlay(const std::string& name, double w, double h, uint32_t color,
                                          double alpha) {
  auto c = std::make_shared<DisplayContainer>();
  c->setName(name);
  c->graphics().beginFill(color, alpha);
  c->graphics().drawRect(0, 0, w, h);
  c->graphics().endFill();
  return c;
}

std::shared_ptr<DisplayContainer> buildSplash(double w, double h) {
  auto splash = overlay(HouseAds::kSplashName, w, h, kSplashColor, 1);
  auto title = centredText("Quillmere", kTitleSize * 1.5, w, h * 0.35);
  title->setColor(kSplashTextColor);
  splash->addChild(title);
  auto line = centredText("A new word every day", kLineSize, w, h * 0.55);
  line->setColor(kSplashTextColor);
  splash->addChild(line);
  return splash;
}

std::shared_ptr<DisplayContainer> buildCloseButton(double stageW) {
  auto btn = std::make_shared<DisplayContainer>();
  btn->setName(HouseAds::kCloseButton);
  // The position is the circle's centre: on a stage 1000 wide it is (928, 72), which leaves 32
  // clear at the top and right.
  btn->setPosition(stageW - kCloseMargin - kCloseRadius, kCloseMargin + kCloseRadius);
  Graphics& g = btn->graphics();
  g.beginFill(kCloseColor);
  g.drawCircle(0, 0, kCloseRadius);
  g.endFill();
  g.lineStyle(kCrossThickness, kCrossColor);
  g.moveTo(-kCrossHalf, -kCrossHalf);
  g.lineTo(kCrossHalf, kCrossHalf);
  g.moveTo(kCrossHalf, -kCrossHalf);
  g.lineTo(-kCrossHalf, kCrossHalf);
  return btn;
}

std::string countdownText(uint32_t remainingMs) {
  // Rounds up, so 4001 ms shows 5, 4000 shows 4, and 0 is not shown while time is left.
  uint32_t seconds = (remainingMs + kMsPerSecond - 1) / kMsPerSecond;
  return "Reward in " + std::to_string(seconds);
}

void detach(const std::shared_ptr<DisplayContainer>& c) {
  if (c && c->parent()) c->parent()->removeChild(c.get());
}

}  // namespace

void HouseAds::registerComponent(const std::string& extensionId) {
  NativeExtension::registerComponent(extensionId, [] { return std::make_shared<HouseAds>(); });
}

void HouseAds::setStage(std::shared_ptr<Stage> stage) { settings().stage = stage; }
void HouseAds::setSplashMs(uint32_t ms) { settings().splashMs = ms; }
void HouseAds::setVideoMs(uint32_t ms) { settings().videoMs = ms; }
uint32_t HouseAds::splashMs() { return settings().splashMs; }
uint32_t HouseAds::videoMs() { return settings().videoMs; }

// Takes both overlays off the stage without posting a dismissed or close status.
HouseAds::~HouseAds() {
  detach(splash_);
  detach(video_);
}

NativeValue HouseAds::call(const std::string& name, const NativeArgs&) {
  if (name == kInit) return showSplash();
  // Holds even while a video is up, when showVideo() itself returns false.
  if (name == kIsVideoReady) return true;
  if (name == kShowVideo) return showVideo();
  return NativeError{"house ads: unknown call '" + name + "'"};
}

bool HouseAds::showSplash() {
  // A repeated call while the splash is up succeeds without a second status; once it is dismissed,
  // a call shows it again.
  if (splash_) return true;
  splashMs_ = splashMs();
  postStatus(kSplashPresent, kLevel);
  if (splashMs_ == 0) {
    postStatus(kSplashDismissed, kLevel);
    return true;
  }
  auto stage = settings().stage.lock();
  // Without a stage an empty container takes its place, since splash_ both marks the splash as
  // showing and carries the frame listener.
  splash_ = stage ? buildSplash(stage->stageWidth(), stage->stageHeight()) : std::make_shared<DisplayContainer>();
  if (stage) stage->addChild(splash_);
  splashStart_ = Clock::current().now();
  splash_->addEventListener(Event::ENTER_FRAME, slot(&HouseAds::onSplashFrame, this));
  return true;
}

void HouseAds::onSplashFrame() {
  if (!splash_ || elapsedSince(splashStart_) < splashMs_) return;
  detach(splash_);
  splash_.reset();
  postStatus(kSplashDismissed, kLevel);
}

bool HouseAds::showVideo() {
  // A completed video still blocks a new one until it is closed.
  if (video_) return false;
  videoMs_ = videoMs();
  videoCompleted_ = false;
  auto stage = settings().stage.lock();
  double w = stage ? stage->stageWidth() : 0, h = stage ? stage->stageHeight() : 0;
  video_ = overlay(kVideoName, w, h, kVideoBackColor, kVideoBackAlpha);
  auto panel = std::make_shared<DisplayContainer>();
  panel->setName("panel");
  // Centres the panel: a stage 1000 wide gives x 200 and width 600.
  panel->setPosition(w * (1 - kPanelShare) / 2, h * (1 - kPanelShare) / 2);
  panel->graphics().beginFill(kVideoPanelColor);
  panel->graphics().drawRoundRect(0, 0, w * kPanelShare, h * kPanelShare, kPanelCorner);
  panel->graphics().endFill();
  panel->addChild(centredText("Learn English words with Quillmere!", kLineSize, w * kPanelShare,
                              h * kPanelShare * 0.4));
  video_->addChild(panel);
  countdown_ = centredText(countdownText(videoMs_), kLineSize, w, kCloseMargin);
  countdown_->setName(kCountdownName);
  video_->addChild(countdown_);
  auto close = buildCloseButton(w);
  close->addEventListener(PointerEvent::CLICK, slot(&HouseAds::onCloseTap, this));
  video_->addChild(close);
  if (stage) stage->addChild(video_);

  videoStart_ = Clock::current().now();
  postStatus(kVideoStart, kLevel);
  // With no time to wait, start and complete are both posted inside this call and no frame
  // listener is added.
  if (videoMs_ == 0) {
    completeVideo();
  } else {
    video_->addEventListener(Event::ENTER_FRAME, slot(&HouseAds::onVideoFrame, this));
  }
  return true;
}

void HouseAds::onVideoFrame() {
  if (!video_ || videoCompleted_) return;
  uint32_t elapsed = elapsedSince(videoStart_);
  if (elapsed >= videoMs_) {
    completeVideo();
    return;
  }
  // Cannot wrap below zero, as elapsed is less than videoMs_ here.
  countdown_->setText(countdownText(videoMs_ - elapsed));
}

void HouseAds::completeVideo() {
  videoCompleted_ = true;
  countdown_->setText("Reward earned!");
  video_->removeEventListener(Event::ENTER_FRAME, slot(&HouseAds::onVideoFrame, this));
  postStatus(kVideoComplete, kLevel);
}

// The button works from the start, so a close status may come without a complete one before it.
// The fields are cleared before the post, so showVideo() is allowed again by then.
void HouseAds::onCloseTap() {
  if (!video_) return;
  detach(video_);
  video_.reset();
  countdown_.reset();
  postStatus(kVideoClose, kLevel);
}

}  // namespace rt
