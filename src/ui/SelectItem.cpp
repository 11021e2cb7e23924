/*
 * Shows one game on a card and brings its stamp and counter up to date after a play. setIdx()
 * settles everything at once, while updateCount() waits and hands over to runUpdate(), which
 * chooses between no animation, a plain roll of the counter, and the stamp drop followed by a
 * shake and the roll.
 */
#include "ui/SelectItem.h"

#include "controller/sound/SoundCtrller.h"
#include "runtime/anim/Tween.h"
#include "runtime/app/Random.h"
#include "vo/GameIndexVo.h"

SelectItem::SelectItem(const SelectItemLayout& layout) : layout_(layout) {
  view_ = child<rt::MovieClip>(VIEW);
  if (view_) {
    stamp_ = view_->child(STAMP);
    counter_ = view_->child<JiShu>(COUNTER);
  }
}

int SelectItem::idx() const { return view_ ? view_->currentFrame() : 0; }

// Running tweens are killed first, otherwise they would go on moving the art and stamp away from
// the places set here.
void SelectItem::showAtRest(int count) {
  if (view_) {
    rt::Tween::killTweensOf(view_);
    view_->setPosition(layout_.viewHome.x, layout_.viewHome.y);
  }
  if (stamp_) {
    rt::Tween::killTweensOf(stamp_);
    stamp_->setPosition(layout_.stampPlace.x, layout_.stampPlace.y);
    stamp_->setScale(1);
    stamp_->setVisible(count > 0);
  }
  if (counter_) counter_->setValue(count, false);
}

void SelectItem::setIdx(int game) {
  if (view_) view_->gotoAndStop(game);
  showAtRest(GameIndexVo::getInstance().getGameCount(idx()));
}

int SelectItem::shownCount() const { return counter_ ? counter_->getValue() : 0; }

void SelectItem::updateCount() {
  if (shownCount() == GameIndexVo::getInstance().getGameCount(idx())) return;
  rt::Tween::delayedCall(kUpdateDelayMs, rt::slot(&SelectItem::runUpdate, this));
}

void SelectItem::runUpdate() {
  const int old = shownCount();
  const int now = GameIndexVo::getInstance().getGameCount(idx());
  if (now == old) return;
  if (now < old) {
    showAtRest(now);
    return;
  }
  // Kept in a field because rollCounter() also runs as a slot without arguments at the end of the
  // shake.
  rollTo_ = now;
  if (old != 0 || !stamp_ || !view_) {
    rollCounter();
    return;
  }
  stamp_->setScale(kStampScale);
  stamp_->setPosition(layout_.stampStart.x, layout_.stampStart.y);
  stamp_->setVisible(true);
  rt::Tween::to(stamp_, kStampMs,
                {{"x", layout_.stampPlace.x}, {"y", layout_.stampPlace.y}, {"scaleX", 1}, {"scaleY", 1}});
  SoundCtrller::getInstance().showFxNow(FX_STAMP);

  auto& random = rt::Random::instance();
  auto shake = rt::Tween::sequence(view_);
  shake.wait(kShakeDelayMs);
  for (int i = 0; i < kShakeMoves; ++i) {
    // Maps 0..1 to -15..15, so 0.5 gives no shift. Each move starts from the home position, so the
    // shifts don't add up.
    double dx = (random.next01() * 2 - 1) * kShakeRange;
    double dy = (random.next01() * 2 - 1) * kShakeRange;
    shake.to(kShakeStepMs, {{"x", layout_.viewHome.x + dx}, {"y", layout_.viewHome.y + dy}});
  }
  shake.to(kShakeStepMs, {{"x", layout_.viewHome.x}, {"y", layout_.viewHome.y}});
  // The roll starts 750 ms after the stamp begins to drop: 500 ms of waiting, then five steps of
  // 50 ms.
  shake.call(rt::slot(&SelectItem::rollCounter, this));
}

void SelectItem::rollCounter() {
  if (counter_) counter_->setValue(rollTo_, true);
}
