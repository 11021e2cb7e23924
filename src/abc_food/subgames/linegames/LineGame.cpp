/*
 * Runs a tracing game in two stages that share the picture `qView`. While tracing, a press on the
 * arrow adds stage and ticker listeners, moves feed `curLineVo`, and an empty segment queue leads
 * to finishOutline. After that the food clip plays to its last frame, onFoodShown swaps in a
 * bitmap, and taps erase it until too little is left and the clip plays again. `finished` closes
 * the first stage for good, while `canClick` opens and closes the second on each round.
 */
#include "abc_food/subgames/linegames/LineGame.h"

#include <cmath>

#include "MouseTouch.h"
#include "abc_food/subgames/linegames/BiteRect.h"
#include "controller/DailyTaskController.h"
#include "controller/OperatorHint.h"
#include "controller/sound/SoundCtrller.h"
#include "core/Ticker.h"
#include "runtime/anim/Tween.h"
#include "runtime/app/Clock.h"
#include "runtime/display/Stage.h"
#include "subgames/RandomOrder.h"
#include "subgames/SpokenWord.h"
#include "ui/WinPage.h"
#include "vo/GameData.h"
#include "vo/GameIndexVo.h"

namespace {

constexpr int kIceCream = 1;
constexpr double kPulseMs = 300;
constexpr double kPulseScale = 1.2;
constexpr int kIdleLook = 1;
constexpr int kSpeakingLook = 2;
// A stamp pixel bites when its alpha byte is above 1.
constexpr uint32_t kBiteAlpha = 0x01000000;
constexpr uint32_t kAlphaMask = 0xFF000000;
constexpr uint32_t kEaten = 0x00FFFFFF;

// Whole pixels holding r: the corner rounded down, the far edge rounded up.
rt::Rect outward(const rt::Rect& r) {
  // A span from 10.4 to 20.2 becomes x 10 and width 11, so no partly covered edge pixel is lost.
  double x = std::floor(r.x), y = std::floor(r.y);
  return {x, y, std::ceil(r.right()) - x, std::ceil(r.bottom()) - y};
}

}  // namespace

LineGame::LineGame(std::shared_ptr<rt::MovieClip> view) : SubGame(std::move(view)) {}

LineGame::~LineGame() = default;

void LineGame::init() {
  if (!view) return;
  if (auto stars = view->child<rt::MovieClip>("stars")) {
    stars->setVisible(false);
    stars->stop();
    // The stars must not catch taps meant for the picture beneath them.
    stars->setMouseEnabled(false);
    if (auto box = std::dynamic_pointer_cast<rt::DisplayContainer>(stars)) box->setMouseChildren(false);
  }
  eatShape = view->child<rt::MovieClip>("eatShape");
  if (eatShape) eatShape->setVisible(false);
  for (int n = 1; n <= 2; ++n) {
    auto picture = view->child<rt::MovieClip>("q" + std::to_string(n));
    if (!picture) continue;
    if (n == lineId) {
      qView = picture;
      picture->gotoAndStop(kOutlineFrame);
    } else {
      picture->setVisible(false);
    }
  }
  // Takes the first segment, so the subclass must have filled `dots` by now.
  nextSegment();
  if (!qView) return;
  arrow = qView->child<rt::MovieClip>("arrow");
  if (arrow) cleanup.listen(*arrow, rt::PointerEvent::MOUSE_DOWN, rt::slot(&LineGame::onArrowDown, this));
  lineLayer = std::make_shared<rt::Shape>();
  lineLayer->setName("lineLayer");
  lineLayer->setMouseEnabled(false);
  // The count is read before the layer is added: with 4 children it goes in at index 3 and pushes
  // the topmost one up to 4.
  qView->addChildAt(lineLayer, std::max(0, qView->numChildren() - 1));
  lineLayer->graphics().lineStyle(kLineWidth, lineColor);
  cleanup.sounds({FX_EAT, FX_YUMMY, FX_DELICIOUS, FX_DRAW_LINE});
}

void LineGame::onStart() {
  if (isDestroyed) return;
  OperatorHint::getInstance().start();
}

// Needs `qView`: onArrowDown tests it, and onMove tests `arrow`, which is only ever found through
// it.
rt::Point LineGame::inPicture(rt::Point stagePoint) const { return qView->globalToLocal(stagePoint); }

// Leaves `curLineVo` null once the queue is empty; onMove reads that as the end of the outline.
void LineGame::nextSegment() {
  curLineVo.reset();
  if (dots.empty()) return;
  curLineVo = dots.front();
  dots.pop_front();
}

void LineGame::onArrowDown(rt::PointerEvent& e) {
  if (isDestroyed || finished || !qView || !arrow) return;
  // A second press during a drag first takes down the running one, so listeners and ticker are set
  // up from a clean state.
  if (dragging) release();
  rt::Point p = inPicture(MouseTouch::stagePoint(e));
  // Gripping the arrow 10 px right of its origin gives an offset of 10; a finger at 150 then
  // counts as 140, and the arrow does not jump to the finger.
  touchOffset = {p.x - arrow->x(), p.y - arrow->y()};
  if (auto* stage = qView->stage()) {
    dragStage = stage;
    // `dragStage` is a raw pointer; release() asks this token whether the stage still exists
    // before touching it.
    dragStageLife = stage->lifeToken();
    cleanup.listen(*stage, rt::PointerEvent::MOUSE_MOVE, rt::slot(&LineGame::onMove, this));
    cleanup.listen(*stage, rt::PointerEvent::MOUSE_UP, rt::slot(&LineGame::onUp, this));
  }
  dragging = true;
  isMusicOn = false;
  // 0 stands for "no move yet", so a press alone starts no sound.
  lastActive = 0;
  Ticker::getInstance().addListener(rt::slot(&LineGame::onTick, this));
}

void LineGame::onTick(nlohmann::json&) {
  if (isDestroyed) return;
  checkActive();
}

void LineGame::checkActive() {
  auto& sound = SoundCtrller::getInstance();
  uint32_t now = rt::Clock::current().now();
  // After a move at 1000 ms the sound is kept up to 1499 and stopped at the first tick from 1500.
  // The unsigned difference stays right when the clock wraps past its maximum.
  if (lastActive != 0 && now - lastActive < kActiveMs) {
    if (!isMusicOn) {
      // The flag limits the call to the change from silent to drawing; without it every tick would
      // start the sound again.
      isMusicOn = true;
      sound.showFxNow(FX_DRAW_LINE, 0);
    }
  } else if (isMusicOn) {
    isMusicOn = false;
    sound.stopFx(FX_DRAW_LINE);
  }
}

void LineGame::onMove(rt::PointerEvent& e) {
  if (isDestroyed || !dragging || !curLineVo || !arrow || !lineLayer) return;
  lastActive = rt::Clock::current().now();
  rt::Point p = inPicture(MouseTouch::stagePoint(e));
  p = {p.x - touchOffset.x, p.y - touchOffset.y};
  if (!curLineVo->isFollowed(lineLayer->graphics(), p, *arrow)) return;
  arrow->setPosition(curLineVo->startPoint.x, curLineVo->startPoint.y);
  if (!curLineVo->isComplete) return;
  nextSegment();
  if (!curLineVo) finishOutline();
}

void LineGame::onUp(rt::PointerEvent&) { release(); }

// Ends a drag from any state, and is reached from finger up, a second press, the finished outline
// and destroy(). The segment's progress is left alone, so the next press carries on from there.
void LineGame::release() {
  dragging = false;
  isMusicOn = false;
  SoundCtrller::getInstance().stopFx(FX_DRAW_LINE);
  Ticker::getInstance().removeListener(rt::slot(&LineGame::onTick, this));
  if (dragStage && !dragStageLife.expired()) {
    cleanup.unlisten(*dragStage, rt::PointerEvent::MOUSE_MOVE, rt::slot(&LineGame::onMove, this));
    cleanup.unlisten(*dragStage, rt::PointerEvent::MOUSE_UP, rt::slot(&LineGame::onUp, this));
  }
  dragStage = nullptr;
}

void LineGame::finishOutline() {
  // Set first, so that onArrowDown refuses any further drag; release() then ends the one whose
  // move brought us here.
  finished = true;
  release();
  if (lineId == kIceCream) {
    DailyTaskController::getInstance().checkTask(DailyTaskController::TASK_LINK_DOTS_ICECREAM);
  }
  if (arrow) cleanup.unlisten(*arrow, rt::PointerEvent::MOUSE_DOWN, rt::slot(&LineGame::onArrowDown, this));
  if (lineLayer && lineLayer->parent()) qView->removeChild(lineLayer.get());
  qView->gotoAndStop(kFoodFrame);
  musicBtn = qView->child<rt::MovieClip>("musicBtn");
  if (musicBtn) {
    musicBtn->stop();
    cleanup.tweens(musicBtn);
  }
  if (auto stars = view->child<rt::MovieClip>("stars")) {
    stars->setVisible(true);
    stars->gotoAndPlay(1);
  }
  SoundCtrller::getInstance().showFxNow(FX_LINE_COMPLETE);
  OperatorHint::getInstance().stop();
  food = qView->child<rt::MovieClip>("food");
  if (food) {
    food->gotoAndPlay(1);
    watchFood();
  }
  if (musicBtn) cleanup.listen(*musicBtn, rt::PointerEvent::CLICK, rt::slot(&LineGame::onMusicClick, this));
  // Called directly, so the word is spoken and the button pulses once without a tap.
  onMusicClick();
  GameData::unlockWord = word;
  if (auto win = WinPage::getInstance()) win->show();
  GameIndexVo::getInstance().addGameCount();
}

// Registered on the clip itself and not through `cleanup`, so onFoodFrame and destroy() each have
// to remove it.
void LineGame::watchFood() {
  food->addEventListener(rt::Event::ENTER_FRAME, rt::slot(&LineGame::onFoodFrame, this));
}

void LineGame::onFoodFrame() {
  if (!food) return;
  if (isDestroyed || food->currentFrame() >= food->totalFrames()) {
    food->stop();
    food->removeEventListener(rt::Event::ENTER_FRAME, rt::slot(&LineGame::onFoodFrame, this));
    if (!isDestroyed) onFoodShown();
  }
}

void LineGame::onFoodShown() {
  if (!qView) return;
  // Only the first showing builds the bitmaps. `foodSrcBmp` stays untouched as the whole food, and
  // later rounds copy it over the bitten `foodBmp`.
  if (!foodSrcBmp) {
    rt::Rect bounds = outward(food->getBounds(food.get()));
    if (bounds.empty()) return;
    foodSrcBmp = std::make_shared<rt::BitmapData>(int(bounds.width), int(bounds.height), true, 0);
    // Bounds starting at (-50, -80) are shifted by (50, 80) to fit the bitmap's origin; the
    // bitmap's position adds them back so that it covers the clip.
    foodSrcBmp->draw(*food, rt::Matrix::translation(-bounds.x, -bounds.y));
    foodBmp = foodSrcBmp->clone();
    foodBitmap = std::make_shared<rt::Bitmap>(foodBmp, true);
    foodBitmap->setPosition(food->x() + bounds.x, food->y() + bounds.y);
    foodBox = std::make_shared<rt::DisplayContainer>();
    foodBox->setName("foodBitmap");
    foodBox->addChild(foodBitmap);
    qView->addChild(foodBox);
    cleanup.listen(*foodBox, rt::PointerEvent::CLICK, rt::slot(&LineGame::onFoodClick, this));
  } else if (foodBmp) {
    foodBmp->copyPixels(*foodSrcBmp, {0, 0, double(foodSrcBmp->width()), double(foodSrcBmp->height())}, {0, 0});
  }
  if (foodBitmap) foodBitmap->setVisible(true);
  food->setVisible(false);
  canClick = true;
}

void LineGame::onFoodClick(rt::PointerEvent& e) {
  if (isDestroyed || !canClick || !foodBmp || !foodBitmap || !eatShape) return;
  SoundCtrller::getInstance().showFxNow(RandomOrder::firstOfTwo() ? FX_YUMMY : FX_DELICIOUS);
  auto shape = eatShape->getChildByName("shape");
  if (!shape) return;
  // Measured on every tap, because the turn after each bite changes the shape's bounds.
  rt::Rect bounds = outward(shape->getBounds(eatShape.get()));
  if (bounds.empty()) return;
  auto stamp = std::make_shared<rt::BitmapData>(int(bounds.width), int(bounds.height), true, 0);
  stamp->draw(*eatShape, rt::Matrix::translation(-bounds.x, -bounds.y));
  // The stamp is centred on the tap, its corner rounded to the nearest whole pixel.
  rt::Point at = foodBitmap->globalToLocal(MouseTouch::stagePoint(e));
  // A tap at 100 with a stamp 61 wide gives 69.5, rounded to 70. The corner may be negative near
  // the food's edge; BiteRect cuts that part off.
  int x = int(std::lround(at.x - bounds.width / 2)), y = int(std::lround(at.y - bounds.height / 2));
  BiteRect bite = BiteRect::clip(stamp->width(), stamp->height(), x, y, foodBmp->width(), foodBmp->height());
  if (!bite.empty()) {
    // The mask drops the colour before comparing: a stamp pixel 0x01FFFFFF counts as 0x01000000
    // and does not bite, alpha 2 does.
    foodBmp->threshold(*stamp, bite.src, bite.dest, rt::BitmapData::Compare::Greater, kBiteAlpha, kEaten, kAlphaMask);
  }
  shape->setRotation(shape->rotation() + kBiteTurn);
  stamp->dispose();
  // Counts pixels with any alpha left: at 20000 the food stays, at 19999 it regrows.
  if (foodBmp->countPixels(rt::BitmapData::Compare::Greater, 0, kAlphaMask) >= kRegrowBelow) return;
  // Stays false until onFoodShown has restored the bitmap.
  canClick = false;
  foodBitmap->setVisible(false);
  if (food) {
    food->setVisible(true);
    food->gotoAndPlay(1);
    watchFood();
  }
}

void LineGame::onMusicClick() {
  if (isDestroyed || !musicBtn) return;
  // A tap in mid-pulse would otherwise leave two tweens on the button and start from a scale
  // between 1 and 1.2.
  rt::Tween::killTweensOf(musicBtn);
  musicBtn->setScale(1);
  rt::Tween::sequence(musicBtn)
      .to(kPulseMs, {{"scaleX", kPulseScale}, {"scaleY", kPulseScale}})
      .to(kPulseMs, {{"scaleX", 1}, {"scaleY", 1}});
  musicBtn->gotoAndStop(kSpeakingLook);
  SpokenWord::say(word, rt::slot(&LineGame::onWordEnd, this));
}

void LineGame::onWordEnd() {
  if (isDestroyed || !musicBtn) return;
  musicBtn->gotoAndStop(kIdleLook);
}

void LineGame::destroy() {
  SpokenWord::stop(word);
  // Must come before cleanup.close(), since release() takes its stage listeners off through
  // `cleanup`.
  if (dragging) release();
  Ticker::getInstance().removeListener(rt::slot(&LineGame::onTick, this));
  if (food) food->removeEventListener(rt::Event::ENTER_FRAME, rt::slot(&LineGame::onFoodFrame, this));
  cleanup.close();
  if (lineLayer && qView && lineLayer->parent() == qView.get()) qView->removeChild(lineLayer.get());
  if (foodSrcBmp) foodSrcBmp->dispose();
  if (foodBmp) foodBmp->dispose();
  if (foodBox && qView) qView->removeChild(foodBox.get());
  SubGame::destroy();
}
