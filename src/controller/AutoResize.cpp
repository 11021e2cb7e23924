/*
 * Scales and places one display object whenever the screen fit changes. The constructor records
 * the target's position and scale, and start then hooks update to the fit, either at once or when
 * the target is added to the stage. Each update works from the recorded values rather than the
 * target's current ones, so repeated calls do not add up. destroy takes the listeners off again
 * and is final.
 */
#include "controller/AutoResize.h"

#include "log.h"
#include "runtime/display/DisplayContainer.h"

// The fit is kept as a raw pointer beside its life token; screen() tests the token first, so a fit
// that is gone is not touched.
AutoResize::AutoResize(const std::shared_ptr<rt::DisplayObject>& target, ScreenSolution& screen)
    : target_(target), screen_(&screen), screenLife_(screen.lifeToken()) {
  if (!target) {
    logWarning("AutoResize", "no target given; nothing is pinned");
    destroyed_ = true;
    return;
  }
  sX = target->x();
  sY = target->y();
  baseScaleX_ = target->scaleX();
  baseScaleY_ = target->scaleY();
  if (target->stage()) {
    start();
  } else {
    target->addEventListener(rt::Event::ADDED_TO_STAGE, rt::slot(&AutoResize::start, this));
  }
}

AutoResize::~AutoResize() { destroy(); }

void AutoResize::start() {
  auto target = target_.lock();
  if (destroyed_ || started_ || !target) return;
  started_ = true;
  target->removeEventListener(rt::Event::ADDED_TO_STAGE, rt::slot(&AutoResize::start, this));
  target->addEventListener(rt::Event::REMOVED_FROM_STAGE, rt::slot(&AutoResize::destroy, this));
  if (ScreenSolution* s = screen()) s->addListener(rt::slot(&AutoResize::update, this));
  update();
}

bool AutoResize::setPolicy(int type, int& policy, const char* axis) {
  if (type != TYPE_AUTO && type != TYPE_RELATIVE) {
    logWarning("AutoResize", logText(axis, " policy ", type, " is neither TYPE_AUTO nor TYPE_RELATIVE; kept"));
    return false;
  }
  policy = type;
  return true;
}

void AutoResize::setXPolicy(int type, double anchor) {
  // A refused type leaves the old anchor in place too. An accepted one moves nothing yet; it shows
  // at the next update.
  if (setPolicy(type, xPolicy_, "x")) rX = anchor;
}

void AutoResize::setYPolicy(int type, double anchor) {
  if (setPolicy(type, yPolicy_, "y")) rY = anchor;
}

void AutoResize::update() {
  auto target = target_.lock();
  if (destroyed_ || !target) return;
  rt::DisplayContainer* parent = target->parent();
  ScreenSolution* fit = screen();
  if (!parent || !fit) return;
  const ScreenSolution& s = *fit;
  target->setScaleX(baseScaleX_ * s.scale);
  target->setScaleY(baseScaleY_ * s.scale);
  rt::Point g = parent->localToGlobal({sX, sY});
  // With rX 1920, g.x 1820, scaleX 0.5 and scale 0.4, the relative policy gives 960 - 100 * 0.4 =
  // 920, keeping a scaled gap of 40 to the edge; the automatic one gives 1820 * 0.5 = 910.
  double x = xPolicy_ == TYPE_RELATIVE ? rX * s.scaleX - (rX - g.x) * s.scale : g.x * s.scaleX;
  double y = yPolicy_ == TYPE_RELATIVE ? rY * s.scaleY - (rY - g.y) * s.scale : g.y * s.scaleY;
  rt::Point local = parent->globalToLocal({x, y});
  // A button anchored to the bottom edge stays there; everything else clears the banner's height.
  bool bottomAnchored = yPolicy_ == TYPE_RELATIVE && rY == s.srcH;
  target->setPosition(local.x, local.y + (bottomAnchored ? 0 : s.yPlaceHolder));
}

void AutoResize::destroy() {
  // Also ends the destructor's call early when destroy already ran or no target was given.
  if (destroyed_) return;
  destroyed_ = true;
  if (ScreenSolution* s = screen()) s->removeListener(rt::slot(&AutoResize::update, this));
  if (auto target = target_.lock()) {
    target->removeEventListener(rt::Event::ADDED_TO_STAGE, rt::slot(&AutoResize::start, this));
    target->removeEventListener(rt::Event::REMOVED_FROM_STAGE, rt::slot(&AutoResize::destroy, this));
  }
  target_.reset();
}
