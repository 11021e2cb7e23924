/*
 * Turns touches on the bar into play, pause, drag and seek events, and shows the play position it
 * is given. layout() fixes the track's measures maxX, offset and minX once; setProgress(), the
 * track press and the thumb drag all convert with them between fractions and x. A drag runs from
 * onThumbDown() through onStageMove() to onStageUp(), with isDraging_ and touchInfo as its state.
 * The bar does not touch the stream: its listener acts on the events.
 */
#include "abc_food/ui/ProgressBar.h"

#include <algorithm>

#include "MouseTouch.h"
#include "controller/ScreenSolution.h"
#include "events/ExEvent.h"
#include "runtime/display/Stage.h"

namespace {
constexpr double kPlayFromLeft = 110;
constexpr double kPlayAboveBottom = 78;
constexpr double kTrackAboveBottom = 82;
constexpr double kTrackFromLeft = 203;
constexpr double kTrackShorterBy = 233;  // the track's width is the stage's less this
constexpr int kPausedLook = 1;
constexpr int kPlayingLook = 2;
}  // namespace

ProgressBar::ProgressBar() {
  // A part may be absent, as in a bar built without its symbol, so each use checks the pointer
  // first.
  ctrlBarBg_ = child("ctrlBarBg");
  pbarBg_ = child("pbarBg");
  progressBar_ = child("progressBar");
  pbarMask_ = child("pbarMask");
  thumb_ = child("thumb");
  playMc_ = child<rt::MovieClip>("playMc");
  // Keeps the filled part from taking presses meant for the track, which holds the seek listener.
  if (progressBar_) progressBar_->setMouseEnabled(false);
  if (progressBar_ && pbarMask_) progressBar_->setMask(pbarMask_);
  if (playMc_) MouseTouch::addEventListener(*playMc_, rt::PointerEvent::CLICK, rt::slot(&ProgressBar::onPlayTap, this));
  if (thumb_) {
    if (auto t = std::dynamic_pointer_cast<rt::EventDispatcher>(thumb_))
      MouseTouch::addEventListener(*t, rt::PointerEvent::MOUSE_DOWN, rt::slot(&ProgressBar::onThumbDown, this));
  }
  if (auto track = std::dynamic_pointer_cast<rt::EventDispatcher>(pbarBg_))
    MouseTouch::addEventListener(*track, rt::PointerEvent::MOUSE_DOWN, rt::slot(&ProgressBar::onTrackDown, this));
  addEventListener(rt::Event::ADDED_TO_STAGE, rt::slot(&ProgressBar::onAdded, this));
}

ProgressBar::~ProgressBar() { listenToStage(false); }

void ProgressBar::onAdded() {
  if (laidOut_) return;
  laidOut_ = true;
  layout();
}

void ProgressBar::layout() {
  const auto& fit = ScreenSolution::getInstance();
  const double s = fit.scale;
  const rt::Point tl = fit.getTopLeft(*this);
  const rt::Point br = fit.getBottomRight(*this);
  const double width = br.x - tl.x;
  if (ctrlBarBg_) {
    // Scaled before height() is read below, so that the strip's scaled height places its lower
    // edge on the stage's bottom.
    ctrlBarBg_->setScaleY(s);
    ctrlBarBg_->setWidth(width);
    ctrlBarBg_->setX(tl.x);
    ctrlBarBg_->setY(br.y - ctrlBarBg_->height());
  }
  if (playMc_) {
    playMc_->setScale(s);
    playMc_->setPosition(tl.x + kPlayFromLeft * fit.wScale, br.y - kPlayAboveBottom * s);
  }
  const double trackX = tl.x + kTrackFromLeft * s;
  const double trackW = width - kTrackShorterBy * s;
  for (auto& part : {pbarBg_, progressBar_, pbarMask_}) {
    if (!part) continue;
    part->setScaleY(s);
    part->setWidth(trackW);
    part->setPosition(trackX, br.y - kTrackAboveBottom * s);
  }
  // maxX is the track's left end, where the thumb stands at 0, and offset is its length. On a 1920
  // wide stage at scale 1 with its left edge at 0: maxX = 203, offset = 1920 - 233 = 1687, minX =
  // 203 - 1687 = -1484, which puts the fill wholly left of the track.
  maxX = trackX;
  offset = trackW;
  minX = maxX - offset;
  if (thumb_) {
    thumb_->setScale(s);
    thumb_->setPosition(maxX, br.y - kTrackAboveBottom * s);
  }
  placeFill(maxX);
}

void ProgressBar::show() {
  if (playMc_) playMc_->gotoAndStop(kPlayingLook);
}

void ProgressBar::setProgress(double fraction) {
  // Before the layout maxX and offset are still 0, so a fraction could not be placed.
  if (!stage() || isDraging_ || !laidOut_ || !thumb_) return;
  const double f = std::clamp(fraction, 0.0, 1.0);
  // With maxX 203 and offset 1687, a fraction of 0.5 gives 203 + 843.5 = 1046.5.
  const double end = maxX + offset * f;
  placeFill(end);
  thumb_->setX(end);
}

double ProgressBar::thumbX() const { return thumb_ ? thumb_->x() : 0; }

// The filled part slides under its mask so that its right end is at `rightEnd`.
void ProgressBar::placeFill(double rightEnd) {
  // The fill keeps its full width and only shifts: for a right end of 1046.5 its x is -1484 +
  // 843.5 = -640.5.
  if (progressBar_) progressBar_->setX(minX + (rightEnd - maxX));
}

void ProgressBar::onPlayTap() {
  if (!playMc_) return;
  // Any frame other than the playing look counts as paused, so the first tap on such a frame sends
  // "Play".
  playMc_->gotoAndStop(playMc_->currentFrame() == kPlayingLook ? kPausedLook : kPlayingLook);
  send(playMc_->currentFrame() == kPlayingLook ? "Play" : "Pause");
}

double ProgressBar::localX(const rt::PointerEvent& e) const { return globalToLocal(MouseTouch::stagePoint(e)).x; }

void ProgressBar::onThumbDown(rt::PointerEvent& e) {
  if (!thumb_ || offset <= 0) return;
  // The grab distance stops the thumb from jumping under the finger: pressed at 510 with the thumb
  // at 500, it is 10, and a move to 610 puts the thumb at 600.
  touchInfo = {MouseTouch::touchId(e), MouseTouch::stagePoint(e), localX(e) - thumb_->x()};
  // Set before the event goes out, so a setProgress() call made in answer to it is already
  // ignored.
  isDraging_ = true;
  send("DragStart");
  listenToStage(true);
}

void ProgressBar::onTrackDown(rt::PointerEvent& e) {
  if (offset <= 0 || isDraging_) return;
  // The thumb is not moved here; it follows with the next setProgress().
  send("Seek", std::clamp((localX(e) - maxX) / offset, 0.0, 1.0));
}

void ProgressBar::onStageMove(rt::PointerEvent& e) {
  if (!isDraging_ || MouseTouch::touchId(e) != touchInfo.id || !thumb_) return;
  // Clamped to the track, so the position sent stays within 0 to 1 however far the touch strays.
  const double x = std::clamp(localX(e) - touchInfo.grab, maxX, maxX + offset);
  thumb_->setX(x);
  placeFill(x);
  send("Seek", (x - maxX) / offset);
}

void ProgressBar::onStageUp(rt::PointerEvent& e) {
  if (!isDraging_ || MouseTouch::touchId(e) != touchInfo.id) return;
  // The drag is over before "DragStop" goes out, so its listener may move the thumb again.
  isDraging_ = false;
  listenToStage(false);
  send("DragStop");
}

void ProgressBar::listenToStage(bool on) {
  // dragStage_ is a plain pointer; the token tells whether that stage still exists before it is
  // used. Old listeners are removed first in either case, so a new drag does not double them, and
  // the destructor leaves none behind on a living stage.
  if (dragStage_ && !dragStageLife_.expired()) {
    MouseTouch::removeEventListener(*dragStage_, rt::PointerEvent::MOUSE_MOVE, rt::slot(&ProgressBar::onStageMove, this));
    MouseTouch::removeEventListener(*dragStage_, rt::PointerEvent::MOUSE_UP, rt::slot(&ProgressBar::onStageUp, this));
  }
  dragStage_ = nullptr;
  if (!on || !stage()) return;
  dragStage_ = stage();
  dragStageLife_ = dragStage_->lifeToken();
  MouseTouch::addEventListener(*dragStage_, rt::PointerEvent::MOUSE_MOVE, rt::slot(&ProgressBar::onStageMove, this));
  MouseTouch::addEventListener(*dragStage_, rt::PointerEvent::MOUSE_UP, rt::slot(&ProgressBar::onStageUp, this));
}

void ProgressBar::send(const char* action, std::optional<double> position) {
  ExEvent e(EVENT_PB);
  e._data["action"] = action;
  // Only "Seek" passes a position; the other actions leave the key out.
  if (position) e._data["position"] = *position;
  dispatchEvent(e);
}
