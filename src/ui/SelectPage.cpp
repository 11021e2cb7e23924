/*
 * Runs a carousel of three cards set on a circle, turned by dragging and opened by tapping. A
 * press stores the touch and listens on the stage; moves turn the cards and pass an outer card to
 * the other side with a new game; the release opens the middle card's game or reports the drag,
 * then turns the middle card to the top. `items_` stays ordered from left to right, so index 1 is
 * the middle. After a play, updateCount() refreshes the buttons and the counter of the card
 * played.
 */
#include "ui/SelectPage.h"

#include <cmath>

#include "MouseTouch.h"
#include "controller/ScreenSolution.h"
#include "controller/sound/SoundCtrller.h"
#include "log.h"
#include "runtime/anim/Tween.h"
#include "runtime/app/Clock.h"
#include "ui/CollectionPage.h"
#include "ui/DailyTask.h"
#include "ui/MoneyView.h"
#include "ui/SelectHooks.h"
#include "ui/SubGamePage.h"
#include "ui/WatchVideo.h"
#include "vo/GameData.h"
#include "vo/GameIndexVo.h"

namespace {

constexpr double kRadToDeg = 180 / std::numbers::pi;

void setHud(bool visible) {
  visible ? MoneyView::show() : MoneyView::hide();
  auto& hooks = SelectHooks::instance();
  if (hooks.setHudVisible) hooks.setHudVisible(visible);
}

// Runs a hook when it is set, else notes that the page behind it is not there.
template <class F, class... A>
void callHook(const F& hook, const char* what, A&&... args) {
  if (hook) {
    hook(std::forward<A>(args)...);
  } else {
    log("SelectPage", "no page for", what);
  }
}

}  // namespace

SelectPage::SelectPage() {
  btnDailyTask_ = child<rt::MovieClip>("btnDailyTask");
  btnCollection_ = child<rt::MovieClip>("btnCollection");
  btnHome_ = child<rt::MovieClip>("btnHome");
  btnReview_ = child<rt::MovieClip>("btnReview");
  ani_ = child<rt::MovieClip>("ani");
  wxHao_ = child("wxHao");
  tj_ = child("tj");
  addEventListener(rt::Event::ADDED_TO_STAGE, rt::slot(&SelectPage::onAddedToStage, this));
  addEventListener(rt::Event::REMOVED_FROM_STAGE, rt::slot(&SelectPage::onRemovedFromStage, this));
}

// The drag listeners sit on the stage, which can outlive the page, so they must not keep a slot to
// it.
SelectPage::~SelectPage() { listenToStage(false); }

void SelectPage::onAddedToStage() {
  ScreenSolution::getInstance().addListener(rt::slot(&SelectPage::layout, this));
  // The cards are built on the first entry only; later entries keep them and just fit the page to
  // the stage again.
  if (!setUpDone_) {
    setUpDone_ = true;
    setUp();
  } else {
    layout();
  }
}

void SelectPage::onRemovedFromStage() {
  ScreenSolution::getInstance().removeListener(rt::slot(&SelectPage::layout, this));
  listenToStage(false);
}

void SelectPage::setUp() {
  if (wxHao_) wxHao_->setVisible(GameData::lang == GameData::LANG_ZH);
  layout();

  container_ = std::make_shared<rt::DisplayContainer>();
  container_->setName("container");
  addChildAt(container_, std::min(1, numChildren()));
  auto& index = GameIndexVo::getInstance();
  // Left, current, right: card i is placed at kTop plus (i - 1) steps, so the current game starts
  // at the top. Dragging relies on this order.
  const int games[] = {index.leftIdx(), index.curIdx(), index.rightIdx()};
  for (int i = 0; i < 3; ++i) {
    auto card = makeItem();
    if (!card) continue;
    card->setIdx(games[i]);
    updateItem(*card, kTop + (i - 1) * kAngleStep);
    container_->addChild(card);
    items_.push_back(card);
  }
  if (items_.size() != 3) log(this, "cards missing, drags are off", items_.size());

  if (tj_) tj_->setVisible(false);
  if (btnCollection_) btnCollection_->gotoAndStop(1);
  // The starting count against which onGotWord() tells a new word from those owned before.
  currentCount_ = ownedCount();
  if (ani_) ani_->gotoAndStop(ani_->totalFrames());

  for (auto* button : {&btnDailyTask_, &btnCollection_, &btnHome_, &btnReview_}) {
    if (*button) {
      MouseTouch::addEventListener(**button, rt::PointerEvent::MOUSE_DOWN, rt::slot(&SelectPage::onButtonDown, this));
    }
  }
  MouseTouch::addEventListener(*this, rt::PointerEvent::MOUSE_DOWN, rt::slot(&SelectPage::onDown, this));
}

void SelectPage::layout() {
  const auto& fit = ScreenSolution::getInstance();
  setScaleX(fit.scale);
  setScaleY(fit.scale);
  setPosition(fit.xOffset, fit.yOffset);
  if (btnReview_) btnReview_->setVisible(false);
  // The corners are asked for relative to this page, so its scale and position must be set
  // beforehand.
  const rt::Point tl = fit.getTopLeft(*this);
  const rt::Point tr = fit.getTopRight(*this);
  const double y = tl.y + kButtonsBelowTop;
  if (btnDailyTask_) btnDailyTask_->setPosition(tl.x + kDailyTaskFromLeft, y);
  if (btnCollection_) btnCollection_->setPosition(tl.x + kDailyTaskFromLeft + kCollectionStep, y);
  if (btnHome_) btnHome_->setPosition(tr.x - kHomeFromRight, y);
  // Placed last because it follows the collection button, which has just moved.
  if (ani_ && btnCollection_) ani_->setPosition(btnCollection_->x() + kAniDx, btnCollection_->y() + kAniDy);
}

// A card stores no angle of its own: it is worked out from its position, so cards have to be
// placed through updateItem() to stay on the circle.
double SelectPage::angleOf(const rt::DisplayObject& card) const { return circle_.getAngle({card.x(), card.y()}); }

void SelectPage::updateItem(SelectItem& card, double angle) const {
  const rt::Point at = circle_.getPosition(angle);
  card.setPosition(at.x, at.y);
  card.setRotation(angle * kRadToDeg + 90);
  // Full size at the top, shrinking by the same amount for the same distance to either side.
  card.setScale(1 - std::abs(angle - kTop) * kScaleFalloff);
}

int SelectPage::ownedCount() const { return static_cast<int>(GameIndexVo::getInstance().getOwnedWords().size()); }

// ---- buttons

void SelectPage::pulse(const std::shared_ptr<rt::DisplayObject>& button, rt::Slot then) {
  // Without this, a second press during the pulse would leave two sequences working on the same
  // scale. The steps use fixed values, so a pulse cut short still ends at 1.
  rt::Tween::killTweensOf(button);
  rt::Tween::sequence(button)
      .to(kPulseMs, {{"scaleX", kPulseScale}, {"scaleY", kPulseScale}})
      .to(kPulseMs, {{"scaleX", 1}, {"scaleY", 1}})
      .call(std::move(then));
}

void SelectPage::onButtonDown(rt::PointerEvent& e) {
  // The page listens for the same event, so without this a press on a button could also reach
  // onDown() and begin a drag.
  e.stopPropagation();
  SoundCtrller::getInstance().showFxNow(FX_CLICK);
  auto* target = e.currentTarget();
  if (btnDailyTask_ && target == btnDailyTask_.get()) {
    DailyTask::getInstance()->show();
  } else if (btnCollection_ && target == btnCollection_.get()) {
    MouseTouch::hookTouch(*this, kHookSeconds);
    setHud(false);
    // Back to frame 1, which clears the frame 2 that onGotWord() sets for a new word.
    btnCollection_->gotoAndStop(1);
    pulse(btnCollection_);
    const auto& vo = GameIndexVo::getInstance().vo();
    CollectionPage::getInstance(vo ? vo->type() : std::string())->show();
  } else if (btnHome_ && target == btnHome_.get()) {
    MouseTouch::hookTouch(*this, kHookSeconds);
    // The page is left from the end of the pulse, after both of its steps.
    pulse(btnHome_, rt::slot(&SelectPage::goHome, this));
  }
}

void SelectPage::goHome() { dispatchEvent(rt::Event(BACK_TO_START, true)); }

// ---- drag, tap and snap

double SelectPage::pointerAngle(rt::Point stagePoint) const { return circle_.getAngle(globalToLocal(stagePoint)); }

// Listening on the stage keeps a drag going when the pointer leaves the page. The stage is
// remembered so that removal reaches the one listened to, and its life token is checked first
// because the pointer alone can't tell whether it still exists.
void SelectPage::listenToStage(bool on) {
  if (on) {
    rt::Stage* s = stage();
    if (!s || s == dragStage_) return;
    listenToStage(false);
    dragStage_ = s;
    dragStageLife_ = s->lifeToken();
    MouseTouch::addEventListener(*s, rt::PointerEvent::MOUSE_MOVE, rt::slot(&SelectPage::onMove, this));
    MouseTouch::addEventListener(*s, rt::PointerEvent::MOUSE_UP, rt::slot(&SelectPage::onStop, this));
    return;
  }
  if (dragStage_ && !dragStageLife_.expired()) {
    MouseTouch::removeEventListener(*dragStage_, rt::PointerEvent::MOUSE_MOVE, rt::slot(&SelectPage::onMove, this));
    MouseTouch::removeEventListener(*dragStage_, rt::PointerEvent::MOUSE_UP, rt::slot(&SelectPage::onStop, this));
  }
  dragStage_ = nullptr;
}

void SelectPage::onDown(rt::PointerEvent& e) {
  // A press during the snap would replace the touch that onSnap() is still working with. With
  // fewer than three cards, onStop() could not count on items_[1].
  if (snapping() || items_.size() != 3) return;
  const rt::Point pt = MouseTouch::stagePoint(e);
  if (globalToLocal(pt).y < kTouchTop) return;
  touch_ = TouchInfo{MouseTouch::touchId(e), pt, pointerAngle(pt), rt::Clock::current().now()};
  listenToStage(true);
}

void SelectPage::onMove(rt::PointerEvent& e) {
  if (!dragging() || MouseTouch::touchId(e) != touch_->id) return;
  const double angle = pointerAngle(MouseTouch::stagePoint(e));
  // The stored angle moves along, so each offset covers one move: pointer angles 1.0, 0.9 and 0.85
  // give -0.1 and -0.05. The press point `pt` is left alone for the tap test in onStop().
  const double offset = angle - touch_->angle;
  touch_->angle = angle;
  for (auto& card : items_) updateItem(*card, angleOf(*card) + offset);
  recycle(offset);
}

// Moves at most one card per call. For a negative offset, a first card beyond the left limit goes
// one step past the last and takes the game after it, so cards 0, 1, 2 become 1, 2, 0; the other
// direction mirrors this. The local shared pointer keeps the card alive while it is out of the
// list.
void SelectPage::recycle(double offset) {
  auto& index = GameIndexVo::getInstance();
  if (offset < 0) {
    auto left = items_.front();
    if (angleOf(*left) >= kLeftLimit) return;
    const auto& right = items_.back();
    updateItem(*left, angleOf(*right) + kAngleStep);
    left->setIdx(index.getIdx(right->idx(), 1));
    items_.erase(items_.begin());
    items_.push_back(left);
  } else {
    auto right = items_.back();
    if (angleOf(*right) <= kRightLimit) return;
    const auto& left = items_.front();
    updateItem(*right, angleOf(*left) - kAngleStep);
    right->setIdx(index.getIdx(left->idx(), -1));
    items_.pop_back();
    items_.insert(items_.begin(), right);
  }
}

void SelectPage::onStop(rt::PointerEvent& e) {
  if (!dragging() || MouseTouch::touchId(e) != touch_->id) return;
  listenToStage(false);
  const auto& middle = items_[1];
  // The angle still missing to the top, positive or negative, which the tween below runs down to
  // 0.
  touch_->start = kTop - angleOf(*middle);
  touch_->locked = true;
  const rt::Point pt = MouseTouch::stagePoint(e);
  const double scale = ScreenSolution::getInstance().scale;
  // Measured straight from press to release and divided by the page scale: 30 stage pixels at
  // scale 2 count as 15. A drag that returns to its start therefore counts as a tap.
  const double distance = std::hypot(pt.x - touch_->pt.x, pt.y - touch_->pt.y) / (scale > 0 ? scale : 1);
  if (distance < kTapDistance) {
    // Stored now because goGame() runs later as a callback, and updateCount() needs it again after
    // the play.
    curGameIdx_ = middle->idx();
    WatchVideo::getInstance()->show(rt::slot(&SelectPage::goGame, this));
  } else {
    onDragReleased(middle->idx());
    SoundCtrller::getInstance().showFxNow(FX_FLIP);
  }
  rt::Tween::value(touch_->start, 0, kSnapMs, rt::slot(&SelectPage::onSnap, this),
                   {.onComplete = rt::slot(&SelectPage::onSnapEnd, this)});
}

void SelectPage::onSnap(double value) {
  if (!snapping()) return;
  // Only the change since the last call is applied: when the rest falls from 0.2 to 0.15, the
  // cards turn by 0.05. The turns add up to the full rest once the value reaches 0.
  const double turn = touch_->start - value;
  touch_->start = value;
  for (auto& card : items_) updateItem(*card, angleOf(*card) + turn);
}

void SelectPage::onSnapEnd() { touch_.reset(); }

void SelectPage::goGame() {
  setHud(false);
  auto& hooks = SelectHooks::instance();
  if (isCartoon(curGameIdx_)) {
    callHook(hooks.pauseMovie, "cartoon preview");
    callHook(hooks.openMoviePlayer, "cartoon player");
  } else {
    SubGamePage::getInstance()->createGame(curGameIdx_);
  }
}

// ---- after a play

void SelectPage::onGotWord() {
  // An unchanged count means the play brought no new word, so the sound and the button's hint are
  // left out.
  const int count = ownedCount();
  if (count == currentCount_) return;
  SoundCtrller::getInstance().showFxNow(FX_STARS_HINT);
  currentCount_ = count;
  if (ani_) ani_->gotoAndPlay(1);
  if (btnCollection_) btnCollection_->gotoAndStop(2);
}

void SelectPage::updateCount() {
  // While the game page is still open, the heads-up layer stays as it is and no count is touched.
  if (!SubGamePage::getInstance()->isClosed()) return;
  setHud(true);
  onGotWord();
  for (auto& card : items_) {
    // Cards showing other games are passed over, and a game turned out of the carousel gets its
    // count from setIdx() when it comes back.
    if (card->idx() == curGameIdx_) card->updateCount();
  }
  GameData::updateGameCount();
}
