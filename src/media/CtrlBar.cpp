/*
 * Turns taps and drags on the bar into calls on the player, and the player's times and states into
 * thumb position, text and button looks. The thumb has two movers: setProgress places it from a
 * playback fraction, a drag from the pointer, and while the drag lasts setProgress leaves the
 * thumb alone. Both work between thumbMin_ and thumbMax_, which layout derives from the screen
 * mode, so the progress has to be applied again after a layout.
 */
#include "media/CtrlBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "media/VPlayerAndroid.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/Stage.h"

namespace {
constexpr int kPausedLook = 1, kPlayingLook = 2;
constexpr int kNormal = 1, kFull = 2;
constexpr double kPulse = 1.1;
constexpr double kPulseMs = 300;
constexpr double kSecondsPerHour = 3600, kSecondsPerMinute = 60;
constexpr double kFillPastThumb = 0.05;  // of the thumb's width, in setProgress
constexpr double kTrackWidth = 924, kTrackFullShorterBy = 360;
// Positions at normal size; full screen multiplies them by the stage's scale.
constexpr double kPlayX = 110, kPlayY = 78, kFullFromRight = 70, kFullY = 82, kFullXNormal = 1280 - 70;
constexpr double kTextX = 194, kTextY = 103, kThumbY = 84, kTrackY = 82.6, kTrackX = 191.8;

std::string twoDigits(long v) {
  char b[24];
  std::snprintf(b, sizeof b, "%02ld", v);
  return b;
}
}  // namespace

// A part the art lacks stays null, so the methods below test each part before use.
CtrlBar::CtrlBar(std::shared_ptr<rt::MovieClip> art) : art_(std::move(art)) {
  if (!art_) return;
  playMc_ = art_->child<rt::MovieClip>("playMc");
  btnFullScreen_ = art_->child<rt::MovieClip>("btnFullScreen");
  timeTxt_ = art_->child<rt::TextField>("timeTxt");
  thumb_ = art_->child("thumb");
  pbarBg_ = art_->child("pbarBg");
  progressBar_ = art_->child("progressBar");
  pbarMask_ = art_->child("pbarMask");
  ctrlBarBg_ = art_->child("ctrlBarBg");
  if (playMc_) {
    playMc_->gotoAndStop(kPausedLook);
    playMc_->addEventListener(rt::PointerEvent::CLICK, rt::slot(&CtrlBar::onPlayTap, this));
  }
  if (btnFullScreen_) {
    btnFullScreen_->gotoAndStop(kNormal);
    btnFullScreen_->addEventListener(rt::PointerEvent::CLICK, rt::slot(&CtrlBar::onFullScreenTap, this));
  }
  if (thumb_) thumb_->addEventListener(rt::PointerEvent::MOUSE_DOWN, rt::slot(&CtrlBar::onThumbDown, this));
  if (progressBar_ && pbarMask_) progressBar_->setMask(pbarMask_);
  if (progressBar_) progressBar_->setMouseEnabled(false);
}

CtrlBar::~CtrlBar() { listenOnParent(false); }

std::string CtrlBar::formatTime(double seconds, bool hasHour) {
  // Written as a negation so that NaN becomes 0 as well as negative values; converting NaN to long
  // would be undefined.
  if (!(seconds > 0)) seconds = 0;
  const long hours = static_cast<long>(seconds / kSecondsPerHour);
  // 3725 seconds: 62 whole minutes % 60 = 2, one hour and 5 seconds over, so "01:02:05".
  const long minutes = static_cast<long>(seconds / kSecondsPerMinute) % 60;
  const long secs = static_cast<long>(seconds) % 60;
  std::string out;
  if (hours > 0 || hasHour) out = twoDigits(hours) + ":";
  return out + twoDigits(minutes) + ":" + twoDigits(secs);
}

void CtrlBar::reset() {
  hasHour_ = false;
  duration_ = 0;
  durationStr_ = "00:00";
  time_ = 0;
  if (playMc_) playMc_->gotoAndStop(kPausedLook);
  if (timeTxt_) timeTxt_->setText("00:00/00:00");
  setProgress(0);
}

void CtrlBar::setDuration(double seconds) {
  duration_ = seconds;
  durationStr_ = formatTime(seconds, false);
  // Set before showText, so that a long film's elapsed time shows hours from the start: 5 seconds
  // into 3725 reads "00:00:05/01:02:05".
  hasHour_ = seconds >= kSecondsPerHour;
  showText();
}

void CtrlBar::setTime(double seconds) {
  time_ = seconds;
  showText();
  // While the duration is unknown (0) the fraction is 0, which avoids a division by zero.
  setProgress(duration_ > 0 ? seconds / duration_ : 0);
}

void CtrlBar::showText() {
  if (timeTxt_) timeTxt_->setText(formatTime(time_, hasHour_) + "/" + durationStr_);
}

void CtrlBar::setPlay() {
  if (playMc_) playMc_->gotoAndStop(kPlayingLook);
}

void CtrlBar::setPause() {
  if (playMc_) playMc_->gotoAndStop(kPausedLook);
}

void CtrlBar::setProgress(double fraction) {
  // Stored before the early return, so a value that arrives during a drag is still there when
  // onFullScreenTap applies progress_ again.
  progress_ = fraction;
  if (!thumb_ || dragging_) return;
  // The finite test comes first because clamp lets NaN through. At normal size a fraction of 0.5
  // puts the thumb at 213 + 0.5 * 883 = 654.5.
  const double f = std::isfinite(fraction) && duration_ > 0 ? std::clamp(fraction, 0.0, 1.0) : 0.0;
  thumb_->setX(thumbMin_ + f * (thumbMax_ - thumbMin_));
  placeFill(thumb_->x() + kFillPastThumb * thumb_->width());
}

// The filled part is as wide as the track and slides under its mask so that it ends at `end`.
void CtrlBar::placeFill(double end) {
  if (progressBar_) progressBar_->setX(end - progressBar_->width());
}

void CtrlBar::onPlayTap() {
  if (playMc_) {
    // A second tap may come in mid-pulse: the old tweens are stopped and the scale put back, so
    // that each pulse starts from baseScale_. The second tween waits kPulseMs, the length of the
    // first, before it shrinks the button again.
    rt::Tween::killTweensOf(playMc_);
    playMc_->setScale(baseScale_);
    rt::Tween::to(playMc_, kPulseMs, {{"scaleX", kPulse * baseScale_}, {"scaleY", kPulse * baseScale_}});
    rt::Tween::to(playMc_, kPulseMs, {{"scaleX", baseScale_}, {"scaleY", baseScale_}}, {.delay = kPulseMs});
  }
  if (vp) vp->onCtrlBarPlay(true);
}

void CtrlBar::onFullScreenTap() {
  if (!btnFullScreen_) return;
  // The button's frame holds the mode. isFullScreen_ has to follow it before layout, which reads
  // the flag, and setProgress comes after layout because the thumb's range has changed. The player
  // is told last, when the bar already has its new shape.
  btnFullScreen_->gotoAndStop(btnFullScreen_->currentFrame() == kFull ? kNormal : kFull);
  isFullScreen_ = btnFullScreen_->currentFrame() == kFull;
  layout();
  setProgress(progress_);
  if (vp) vp->setFullScreen(isFullScreen_);
}

void CtrlBar::layout() {
  rt::Stage* stage = art_ ? art_->stage() : nullptr;
  const double w = stage ? stage->stageWidth() : DESIGN_W;
  // Only full screen scales the bar. On a stage 1280 wide, s is 1280 / 1920 = 0.667 and the track
  // 1560 * s = 1040; at normal size they are 1 and 924.
  const double s = isFullScreen_ ? w / DESIGN_W : 1;
  baseScale_ = s;
  const double trackW = isFullScreen_ ? (DESIGN_W - kTrackFullShorterBy) * s : kTrackWidth;
  if (ctrlBarBg_) {
    // Normal size sets no width, so going back to scale 1 is what undoes the full-screen stretch.
    ctrlBarBg_->setScaleX(1), ctrlBarBg_->setScaleY(s);
    if (isFullScreen_) ctrlBarBg_->setWidth(w);
  }
  if (playMc_) playMc_->setScale(s), playMc_->setPosition(kPlayX * s, kPlayY * s);
  if (btnFullScreen_)
    btnFullScreen_->setScale(s), btnFullScreen_->setPosition(isFullScreen_ ? w - kFullFromRight * s : kFullXNormal, kFullY * s);
  if (timeTxt_) timeTxt_->setScale(s), timeTxt_->setPosition(kTextX * s, kTextY * s);
  if (thumb_) thumb_->setScale(s), thumb_->setY(kThumbY * s);
  for (auto& part : {pbarBg_, pbarMask_, progressBar_}) {
    if (!part) continue;
    part->setScaleX(1), part->setScaleY(s);
    part->setWidth(trackW);
    part->setY(kTrackY * s);
  }
  if (pbarBg_) pbarBg_->setX(kTrackX * s);
  if (pbarMask_) pbarMask_->setX(kTrackX * s);
  thumbMin_ = THUMB_MIN * s;
  // The range is for the thumb's x, so in full screen the thumb's own width comes off the far end.
  // The thumb must have been scaled by now, since its width counts here.
  thumbMax_ = isFullScreen_ ? THUMB_MIN * s + trackW - (thumb_ ? thumb_->width() : 0) : THUMB_MAX;
}

double CtrlBar::pointerX(const rt::PointerEvent& e) const {
  // Stage coordinates are brought into the bar's own space, the one the thumb's x is in.
  return art_ ? art_->globalToLocal({e.stageX, e.stageY}).x : e.stageX;
}

void CtrlBar::onThumbDown(rt::PointerEvent& e) {
  if (!thumb_) return;
  touchedX_ = pointerX(e);
  // Keeps the grabbed spot under the pointer: pressed at 310 with the thumb at 300, the offset is
  // 10, and a move to 350 puts the thumb at 340. Without it the thumb would jump to the pointer.
  touchedOffsetX_ = touchedX_ - thumb_->x();
  dragging_ = true;
  listenOnParent(true);
  if (vp) vp->onCtrlBarDragStart();
}

void CtrlBar::onDragMove(rt::PointerEvent& e) {
  if (!dragging_ || !thumb_) return;
  thumb_->setX(std::clamp(pointerX(e) - touchedOffsetX_, thumbMin_, thumbMax_));
  placeFill(thumb_->x() + thumb_->width() / 2);
}

void CtrlBar::onDragUp(rt::PointerEvent&) {
  if (!dragging_) return;
  // Cleared before the player is called, so that a setTime made in answer can move the thumb
  // again.
  dragging_ = false;
  listenOnParent(false);
  const double span = thumbMax_ - thumbMin_;
  // The reverse of setProgress: a thumb at 654.5 gives 441.5 / 883 = 0.5. An empty range gives 0
  // instead of a division by zero.
  if (vp && thumb_) vp->onCtrlBarDragStop(span > 0 ? (thumb_->x() - thumbMin_) / span : 0);
}

void CtrlBar::listenOnParent(bool on) {
  // Listeners come off the object that got them, even if the bar has a new parent since; the weak
  // pointer allows for that object being gone. Taking them off first also keeps repeated calls
  // from adding them twice.
  if (auto old = parentC_.lock()) {
    old->removeEventListener(rt::PointerEvent::MOUSE_MOVE, rt::slot(&CtrlBar::onDragMove, this));
    old->removeEventListener(rt::PointerEvent::MOUSE_UP, rt::slot(&CtrlBar::onDragUp, this));
  }
  parentC_.reset();
  // Two levels up, so that the drag goes on when the pointer leaves the thumb. Without such an
  // ancestor the drag gets no move or release events.
  if (!on || !art_ || !art_->parent() || !art_->parent()->parent()) return;
  auto parentC = std::static_pointer_cast<rt::DisplayObject>(art_->parent()->parent()->shared_from_this());
  parentC_ = parentC;
  parentC->addEventListener(rt::PointerEvent::MOUSE_MOVE, rt::slot(&CtrlBar::onDragMove, this));
  parentC->addEventListener(rt::PointerEvent::MOUSE_UP, rt::slot(&CtrlBar::onDragUp, this));
}
