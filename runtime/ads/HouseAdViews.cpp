/*
 * Builds display trees for a splash, a rewarded video and a toast out of plain vector shapes and
 * text fields, with no image files. Each builder takes the stage's size and returns a tree that
 * has no parent yet; putting it on the stage, updating the countdown and taking it off again are
 * the caller's work. Places and large areas are shares of the stage, while text sizes, margins and
 * corners are fixed pixels. Nothing is kept between calls, so each call gives a new tree.
 */
#include "runtime/ads/HouseAdViews.h"

#include <algorithm>

namespace rt::house_ad_views {

namespace {

constexpr uint32_t kSplashColor = 0xfff3c4;
constexpr uint32_t kSplashTextColor = 0xb07a2a;
constexpr double kSplashTitleSize = 108;
constexpr double kSplashTitleY = 0.35;  // of the stage's height
constexpr double kSplashLineY = 0.55;
constexpr uint32_t kVideoBackColor = 0x101820;
constexpr double kVideoBackAlpha = 0.92;
constexpr uint32_t kVideoPanelColor = 0x3a7bd5;
constexpr double kPanelShare = 0.6;  // of the stage's width and height
constexpr double kPanelTextY = 0.4;  // of the panel's height
constexpr double kPanelCorner = 48;
constexpr uint32_t kTextColor = 0xffffff;
constexpr double kLineSize = 40;
constexpr double kCloseRadius = 40;
constexpr double kCloseMargin = 32;
constexpr double kCrossHalf = 14;
constexpr double kCrossThickness = 6;
constexpr uint32_t kCloseColor = 0xffffff;
constexpr uint32_t kCrossColor = 0x333333;
constexpr uint32_t kMsPerSecond = 1000;
constexpr uint32_t kToastColor = 0x222222;
constexpr double kToastAlpha = 0.85;
constexpr double kToastTextSize = 36;
constexpr double kToastPadX = 36, kToastPadY = 20;
constexpr double kToastCorner = 36;
constexpr double kToastMaxShare = 0.8;    // of the stage's width
constexpr double kToastBottomShare = 0.12;  // gap under the box, of the stage's height
constexpr const char* kFont = "Sans Bold";

std::shared_ptr<TextField> text(const std::string& s, double size, uint32_t color) {
  auto t = std::make_shared<TextField>();
  t->setFont(kFont);
  t->setSize(size);
  t->setColor(color);
  t->setText(s);
  // Labels take no pointer input, so text lying over a backdrop or panel does not become the
  // target of a tap.
  t->setMouseEnabled(false);
  return t;
}

// The box is as wide as the area given and the alignment centres the text inside it, so x stays 0
// and the text need not be measured.
std::shared_ptr<TextField> centredText(const std::string& s, double size, uint32_t color, double width, double y) {
  auto t = text(s, size, color);
  t->setAlign(TextField::Align::Center);
  t->setBox(width, 0);
  t->setY(y);
  return t;
}

// The rectangle goes into the container's own graphics, so children added later are drawn above
// it.
std::shared_ptr<DisplayContainer> filled(const std::string& name, double w, double h, uint32_t color, double alpha) {
  auto c = std::make_shared<DisplayContainer>();
  c->setName(name);
  c->graphics().beginFill(color, alpha);
  c->graphics().drawRect(0, 0, w, h);
  c->graphics().endFill();
  return c;
}

std::shared_ptr<DisplayContainer> closeButton(double stageW) {
  auto btn = std::make_shared<DisplayContainer>();
  btn->setName(kCloseButton);
  // The circle is drawn around the local origin, so this position is its centre. On a stage 1920
  // wide that is (1848, 72), which leaves 32 pixels to the top and right edges.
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

}  // namespace

std::shared_ptr<DisplayContainer> splash(double w, double h) {
  auto root = filled(kSplashName, w, h, kSplashColor, 1);
  root->addChild(centredText("Quillmere", kSplashTitleSize, kSplashTextColor, w, h * kSplashTitleY));
  root->addChild(centredText("A new word every day", kLineSize, kSplashTextColor, w, h * kSplashLineY));
  return root;
}

std::string countdownText(uint32_t remainingMs) {
  if (remainingMs == 0) return "Reward earned!";
  // Rounds up in whole numbers: 1 and 1000 ms both give 1, 1001 ms gives 2. The text therefore
  // does not read 0 while time is left.
  uint32_t seconds = (remainingMs + kMsPerSecond - 1) / kMsPerSecond;
  return "Reward in " + std::to_string(seconds);
}

Video video(double w, double h, uint32_t remainingMs) {
  Video v;
  v.root = filled(kVideoName, w, h, kVideoBackColor, kVideoBackAlpha);
  auto panel = std::make_shared<DisplayContainer>();
  panel->setName("panel");
  // At 1920x1080 the panel is 1152x648 and stands at (384, 216). Its text is placed in the panel's
  // own coordinates, hence pw and ph below.
  double pw = w * kPanelShare, ph = h * kPanelShare;
  panel->setPosition((w - pw) / 2, (h - ph) / 2);
  panel->graphics().beginFill(kVideoPanelColor);
  panel->graphics().drawRoundRect(0, 0, pw, ph, kPanelCorner);
  panel->graphics().endFill();
  panel->addChild(centredText("Learn English words with Quillmere!", kLineSize, kTextColor, pw, ph * kPanelTextY));
  v.root->addChild(panel);
  v.countdown = centredText(countdownText(remainingMs), kLineSize, kTextColor, w, kCloseMargin);
  v.countdown->setName(kCountdownName);
  v.root->addChild(v.countdown);
  v.close = closeButton(w);
  // Added last, so the button lies above the countdown, whose box spans the whole width at the
  // same height.
  v.root->addChild(v.close);
  return v;
}

std::shared_ptr<DisplayContainer> toast(const std::string& s, double w, double h) {
  auto label = text(s, kToastTextSize, kTextColor);
  label->setName(kToastTextName);
  // The widest line allowed: at 1920 that is 1536 less 72 of padding, 1464 pixels. The floor of 1
  // keeps the width positive on a very narrow stage.
  double maxText = std::max(1.0, w * kToastMaxShare - 2 * kToastPadX);
  // The text is measured on one line first, so a short message keeps a box of its own width and
  // only a longer one is wrapped.
  if (label->textWidth() > maxText) {
    label->setWordWrap(true);
    label->setAlign(TextField::Align::Center);
    label->setBox(maxText, 0);
  }
  // The height has to be read after wrapping is set, or the box would be sized for a single line.
  double tw = std::min(label->textWidth(), maxText), th = label->textHeight();
  double bw = tw + 2 * kToastPadX, bh = th + 2 * kToastPadY;
  label->setPosition(kToastPadX, kToastPadY);

  auto root = std::make_shared<DisplayContainer>();
  root->setName(kToastName);
  // Both switches are needed: this one covers the box itself, the next one its children.
  root->setMouseEnabled(false);
  root->setMouseChildren(false);
  root->graphics().beginFill(kToastColor, kToastAlpha);
  root->graphics().drawRoundRect(0, 0, bw, bh, kToastCorner);
  root->graphics().endFill();
  root->addChild(label);
  // The gap is measured from the bottom of the box, 129.6 pixels on a stage 1080 high, so a taller
  // toast grows upwards.
  root->setPosition((w - bw) / 2, h - h * kToastBottomShare - bh);
  return root;
}

}  // namespace rt::house_ad_views
