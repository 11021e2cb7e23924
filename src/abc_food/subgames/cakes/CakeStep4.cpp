/*
 * Lets the player pick a fruit from a scrolling strip and shows it on the cake. One index ties
 * everything together: fruit n is the strip's child "t" plus n, frame n of the cake's decos clip
 * and entry n - 1 of the words. fadeIn works out the scroll limits, onPanelIn hands them to the
 * scroller, and the scroller's touches come back to handleSlideTouch, which tells taps from drags.
 * The first pick brings up the done button, and tapping that completes the step.
 */
#include "abc_food/subgames/cakes/CakeStep4.h"

#include <cmath>

#include "MouseTouch.h"
#include "controller/ScreenSolution.h"
#include "controller/sound/SoundCtrller.h"
#include "runtime/anim/Tween.h"
#include "subgames/SpokenWord.h"

namespace {
constexpr double kSlideMs = 500, kCakeFrom = 1000, kPanelFrom = 800, kPanelDelayMs = 500;
constexpr double kStripTop = 50;         // the strip's top below the screen's top edge
constexpr double kDoneInset = 100;       // the done button's distance from the top-right corner
constexpr double kDoneOvershoot = 2;
}  // namespace

// The order must match the strip and the frames of decos: "Lemon" at index 1 belongs to t2 and
// frame 2.
const std::array<std::string, CakeStep4::kFruits> CakeStep4::words = {"Strawberry", "Lemon", "Cherry",
                                                                      "Mango",      "Kiwi",  "Dragon Fruit"};

CakeStep4::CakeStep4(std::shared_ptr<rt::MovieClip> stepClip) : CakeStepBase(std::move(stepClip)) {
  retrieveView({"cake", "tools", "btnDone"});
  savePos({"tools", "cake"});
  if (auto cake = std::dynamic_pointer_cast<rt::DisplayContainer>(ref("cake"))) {
    if (auto decos = cake->child<rt::MovieClip>("decos")) decos->gotoAndStop(kNoFruit);
  }
  if (auto* list = strip()) {
    for (int n = 1; n <= kFruits; ++n) {
      // Each strip item is held on the frame of its own number, so the items show different
      // fruits.
      if (auto fruit = list->child<rt::MovieClip>("t" + std::to_string(n))) fruit->gotoAndStop(n);
    }
  }
  hideObjs({"tools", "btnDone", "cake"});
}

CakeStep4::~CakeStep4() = default;

// Looks the strip up afresh and returns a pointer that owns nothing, or null when the panel or its
// list is absent. Callers check for null.
rt::DisplayContainer* CakeStep4::strip() const {
  auto panel = std::dynamic_pointer_cast<rt::DisplayContainer>(ref("tools"));
  return panel ? dynamic_cast<rt::DisplayContainer*>(panel->child("list").get()) : nullptr;
}

void CakeStep4::fadeIn() {
  auto panel = ref("tools"), cake = ref("cake");
  if (!panel || !cake) return;
  const auto& fit = ScreenSolution::getInstance();
  rt::Point top = fit.getTopLeft(*panel), bottom = fit.getBottomRight(*panel);
  maxY_ = top.y + kStripTop;
  // The strip can move up by the part of its length that doesn't fit. For example, with top 0,
  // bottom 1080 and a length of 1500, maxY_ is 50 and minY_ is 50 - 420 = -370.
  minY_ = maxY_ - (kStripLength - (bottom.y - top.y));
  if (auto* list = strip()) list->setY(maxY_);
  auto c = saved("cake"), p = saved("tools");
  cake->setPosition(c.x + kCakeFrom, c.y);
  cake->setAlpha(0);
  cake->setVisible(true);
  rt::Tween::to(cake, kSlideMs, {{"x", c.x}, {"alpha", 1}});
  panel->setPosition(p.x - kPanelFrom, p.y);
  panel->setAlpha(0);
  panel->setVisible(true);
  // The panel's delay equals the cake's slide time, so it sets off as the cake lands.
  rt::Tween::to(panel, kSlideMs, {{"x", p.x}, {"alpha", 1}},
                {.delay = kPanelDelayMs, .onComplete = rt::slot(&CakeStep4::onPanelIn, this)});
}

// The scroller is made once the panel is in place. It takes the limits that fadeIn computed, so
// fadeIn has to run first.
void CakeStep4::onPanelIn() {
  auto* list = strip();
  if (isDestroyed || !list) return;
  auto listPtr = std::static_pointer_cast<rt::DisplayObject>(list->shared_from_this());
  scroller_ = std::make_unique<SlideCtrller>(listPtr, "y", list->y(), minY_, maxY_, ref("tools"));
  scroller_->client = rt::slot(&CakeStep4::handleSlideTouch, this);
}

void CakeStep4::handleSlideTouch(SlideTouch& touch) {
  auto* list = strip();
  auto panel = ref("tools");
  if (isDestroyed || !list || !panel) return;
  // A touch counts as a tap only if press and release lie closer than kTapPx in a straight line;
  // moving 30 across and 40 down is a distance of 50. Anything longer was a scroll and picks
  // nothing.
  if (std::hypot(touch.releasePoint.x - touch.pressPoint.x, touch.releasePoint.y - touch.pressPoint.y) >= kTapPx) return;
  // The press point is taken from panel space to global space and compared with bounds measured on
  // the stage, so the strip's current scroll offset is already included.
  rt::Point stagePoint = panel->localToGlobal(touch.pressPoint);
  for (int n = 1; n <= kFruits; ++n) {
    auto fruit = list->getChildByName("t" + std::to_string(n));
    if (!fruit || !fruit->getBounds(view->stage()).contains(stagePoint.x, stagePoint.y)) continue;
    if (auto cake = std::dynamic_pointer_cast<rt::DisplayContainer>(ref("cake"))) {
      if (auto decos = cake->child<rt::MovieClip>("decos")) decos->gotoAndStop(n);
    }
    SoundCtrller::getInstance().showFxNow(SpokenWord::id(words[n - 1]));
    auto done = ref("btnDone");
    // Only the first pick gets past this test. Later picks change the fruit and speak its word,
    // without replaying the button's entrance or adding its listener again.
    if (done && !done->visible()) {
      rt::Point corner = ScreenSolution::getInstance().getTopRight(*view);
      done->setPosition(corner.x - kDoneInset, corner.y + kDoneInset);
      // Scaled to zero before it becomes visible, so the button doesn't flash at full size before
      // it grows.
      done->setScaleX(0);
      done->setScaleY(0);
      done->setVisible(true);
      rt::Tween::to(done, kSlideMs, {{"scaleX", 1}, {"scaleY", 1}}, {.ease = rt::Ease::backOut(kDoneOvershoot)});
      MouseTouch::addEventListener(*done, rt::PointerEvent::CLICK, rt::slot(&CakeStep4::onDoneTap, this));
    }
    return;
  }
}

// The frame of decos is the only record of the choice. Without that clip the answer is kNoFruit,
// the same as before any pick.
int CakeStep4::fruitOnCake() const {
  auto cake = std::dynamic_pointer_cast<rt::DisplayContainer>(ref("cake"));
  auto decos = cake ? cake->child<rt::MovieClip>("decos") : nullptr;
  return decos ? decos->currentFrame() : kNoFruit;
}

void CakeStep4::onDoneTap(rt::PointerEvent&) {
  if (!isDestroyed) taskComplete();
}

void CakeStep4::destroy() {
  if (auto done = ref("btnDone")) MouseTouch::removeEventListener(*done, rt::PointerEvent::CLICK, rt::slot(&CakeStep4::onDoneTap, this));
  // The scroller doesn't exist until the panel has slid in, so an earlier teardown finds it null.
  if (scroller_) scroller_->destroy();
  scroller_.reset();
  CakeStepBase::destroy();
}
