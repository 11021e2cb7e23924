/*
 * Turns a finger's drag into a painted line in two decoupled halves. The pointer handlers only
 * feed advance, which moves the path from segments_ through current_ into pieces_; the ticker then
 * drains pieces_ in paintStep, which draws and moves the arrow, so the arrow can trail the finger
 * and goes on after it lifts. A second ticker step watches lastActive_, the time of the last
 * painted piece, to switch the drawing sound. The layer and the path must be set before
 * startPainting, since an empty path already counts as complete.
 */
#include "abc_letters/PathTracer.h"

#include <cmath>
#include <numbers>

#include "MouseTouch.h"
#include "controller/sound/SoundCtrller.h"
#include "core/Ticker.h"
#include "runtime/app/Clock.h"
#include "runtime/display/Stage.h"

namespace {

constexpr const char* kOutline = "outline";
constexpr int kLoopForever = 0;

double distance(rt::Point a, rt::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }
// atan2 takes y first: from (0,0) to (0,10) it gives 90 degrees.
double degrees(rt::Point from, rt::Point to) {
  return std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi;
}
uint32_t now() { return rt::Clock::current().now(); }

}  // namespace

PathTracer::PathTracer(Style style) : style_(style) {}

// Every listener holds the receiver weakly, so nothing needs undoing here.
PathTracer::~PathTracer() = default;

void PathTracer::setArrow(std::shared_ptr<rt::MovieClip> arrow) {
  // Remembered here because listenArrow(false) clears the flag, and the new arrow must listen just
  // as the old one did.
  bool listened = arrowListened_;
  listenArrow(false);
  arrow_ = std::move(arrow);
  if (listened) listenArrow(true);
}

void PathTracer::setLayer(std::shared_ptr<rt::Shape> layer) {
  layer_ = std::move(layer);
  // The next piece must begin with its own lineStyle and moveTo, since the pen position belonged
  // to the previous layer.
  pen_.reset();
}

void PathTracer::setPath(std::deque<LineVo> segments) {
  pen_.reset();
  segments_ = std::move(segments);
  current_.reset();
  pieces_.clear();
}

void PathTracer::placeArrow() {
  const LineVo* first = current_ ? &*current_ : segments_.empty() ? nullptr : &segments_.front();
  if (!arrow_ || !first) return;
  arrow_->setPosition(first->pt1.x, first->pt1.y);
  arrow_->setRotation(degrees(first->pt1, first->pt2));
}

void PathTracer::listenArrow(bool on) {
  // Kept even without an arrow, so that a later setArrow attaches the press handler.
  arrowListened_ = on;
  arrowTouch_.clear();
  if (on && arrow_) arrowTouch_.addItem(*arrow_, rt::PointerEvent::MOUSE_DOWN, rt::slot(&PathTracer::onDown, this));
}

void PathTracer::releaseFinger() {
  // The sound check stays on the ticker; it silences the line once kSoundIdleMs pass without a
  // painted piece.
  fingerTouch_.clear();
  touchId_.reset();
}

void PathTracer::startPainting(rt::Slot onDone) {
  onDone_ = std::move(onDone);
  painting(true);
}

void PathTracer::stopPainting() {
  painting(false);
  onDone_ = {};
}

void PathTracer::stop() {
  listenArrow(false);
  releaseFinger();
  soundCheck(false);
  stopPainting();
  isMusicOn_ = false;
  SoundCtrller::getInstance().stopFx(FX_DRAW_LINE);
}

void PathTracer::painting(bool on) {
  if (on == painting_) return;
  painting_ = on;
  auto step = rt::slot(&PathTracer::checkAndDraw, this);
  if (on) Ticker::getInstance().addListener(step);
  else Ticker::getInstance().removeListener(step);
}

void PathTracer::soundCheck(bool on) {
  if (on == soundCheck_) return;
  soundCheck_ = on;
  auto step = rt::slot(&PathTracer::checkActive, this);
  if (on) Ticker::getInstance().addListener(step);
  else Ticker::getInstance().removeListener(step);
}

rt::Point PathTracer::local(const rt::PointerEvent& e) const {
  rt::Point p = MouseTouch::stagePoint(e);
  return layer_ ? layer_->globalToLocal(p) : p;
}

void PathTracer::onDown(rt::PointerEvent& e) {
  if (!arrow_) return;
  fingerTouch_.clear();
  touchId_ = MouseTouch::touchId(e);
  arrow_->gotoAndStop(1);
  if (auto outline = arrow_->getChildByName(kOutline)) outline->setVisible(true);
  // Moves and lifts are heard on the stage, so the drag goes on when the finger slips off the
  // arrow.
  if (auto* stage = arrow_->stage()) {
    fingerTouch_.addItem(*stage, rt::PointerEvent::MOUSE_MOVE, rt::slot(&PathTracer::onMove, this));
    fingerTouch_.addItem(*stage, rt::PointerEvent::MOUSE_UP, rt::slot(&PathTracer::onStop, this));
  }
  // Makes the last activity look long past, so the sound waits for a painted piece instead of
  // starting on the press.
  lastActive_ = 0;
  isMusicOn_ = false;
  SoundCtrller::getInstance().stopFx(FX_DRAW_LINE);
  soundCheck(true);
}

void PathTracer::onMove(rt::PointerEvent& e) {
  if (!touchId_ || MouseTouch::touchId(e) != *touchId_) return;
  advance(local(e));
}

void PathTracer::onStop(rt::PointerEvent& e) {
  if (!touchId_ || MouseTouch::touchId(e) != *touchId_) return;
  isMusicOn_ = false;
  SoundCtrller::getInstance().stopFx(FX_DRAW_LINE);
  soundCheck(false);
  releaseFinger();
  if (arrow_) {
    arrow_->play();
    if (auto outline = arrow_->getChildByName(kOutline)) outline->setVisible(false);
  }
}

void PathTracer::advance(rt::Point p) {
  while (true) {
    if (!current_) {
      if (segments_.empty()) return;
      current_ = segments_.front();
      segments_.pop_front();
    }
    const LineVo& seg = *current_;
    rt::Point m = seg.getMappingPoint(p);
    double d1 = distance(m, seg.pt1), d2 = distance(m, seg.pt2), length = distance(seg.pt1, seg.pt2);
    // On a segment from 0 to 100, m at -10 gives d1 = 10 and d2 = 110, so 110 - 10 - 100 = 0 and
    // nothing moves; m at 120 gives 120 - 20 - 100 = 0 in the next test.
    if (std::abs(d2 - d1 - length) < kOnEnd) return;  // at the start or behind it
    if (std::abs(d1 - d2 - length) < kOnEnd) {        // at the end or beyond it: the whole segment
      pieces_.push_back(seg);
      current_.reset();
      continue;
    }
    // `seg` refers into current_, so its points must be read before current_ is reset. With length
    // 100 and snap 20, m at 60 leaves 40 ahead and current_ becomes 60 to 100; m at 85 leaves 15,
    // so 85 to 100 is queued too. The next segment then waits for the next move.
    pieces_.emplace_back(seg.pt1, m);
    if (d2 < style_.snap) {
      pieces_.emplace_back(m, seg.pt2);
      current_.reset();
    } else {
      current_ = LineVo(m, seg.pt2);
    }
    return;
  }
}

void PathTracer::paintStep() {
  for (int n = 0; n < kPiecesPerTick && !pieces_.empty(); ++n) {
    LineVo piece = pieces_.front();
    pieces_.pop_front();
    lastActive_ = now();
    if (layer_) {
      // A piece that goes on from the last one continues its line: one stroke for a whole sweep draws
      // the same round-joined line as round-capped pieces, and is much cheaper to raster again.
      auto& g = layer_->graphics();
      // Exact comparison is enough: consecutive pieces of one segment share the same copied point
      // m.
      if (!pen_ || pen_->x != piece.pt1.x || pen_->y != piece.pt1.y) {
        g.lineStyle(style_.width, style_.color);
        g.moveTo(piece.pt1.x, piece.pt1.y);
      }
      g.lineTo(piece.pt2.x, piece.pt2.y);
      pen_ = piece.pt2;
    }
    if (arrow_) {
      arrow_->setPosition(piece.pt2.x, piece.pt2.y);
      if (!pieces_.empty()) turnArrow(piece.pt2, pieces_.front().pt2);
    }
  }
  if (pieces_.empty() && current_ && style_.turnAlongCurrent) turnArrow(current_->pt1, current_->pt2);
}

void PathTracer::turnArrow(rt::Point from, rt::Point to) {
  // Equal points have no direction: atan2(0, 0) would swing the arrow to 0 degrees.
  if (arrow_ && distance(from, to) > 0) arrow_->setRotation(degrees(from, to));
}

void PathTracer::checkAndDraw() {
  paintStep();
  if (!complete()) return;
  // Taken out before stopPainting clears it, and called last, so the callback may set a new path
  // and start painting again.
  rt::Slot done = std::move(onDone_);
  stopPainting();
  if (done) done();
}

void PathTracer::checkActive() {
  // Unsigned subtraction keeps the elapsed time right when the millisecond clock wraps around.
  bool active = now() - lastActive_ < kSoundIdleMs;
  auto& sound = SoundCtrller::getInstance();
  if (active && !isMusicOn_) {
    isMusicOn_ = true;
    sound.showFxNow(FX_DRAW_LINE, kLoopForever);
  } else if (!active && isMusicOn_) {
    isMusicOn_ = false;
    sound.stopFx(FX_DRAW_LINE);
  }
}
