/*
 * Computes how a design frame fits the current stage. init() stores the design size and subscribes
 * to resizes, and each accepted size passes through update(), which fills the public fields and
 * then notifies the listeners. The corner methods convert stage points into a container's own
 * coordinates.
 */
#include "controller/ScreenSolution.h"

#include <algorithm>

#include "log.h"

ScreenSolution& ScreenSolution::getInstance() {
  static auto instance = std::make_shared<ScreenSolution>();
  return *instance;
}

void ScreenSolution::init(rt::Stage& stage, double designW, double designH) {
  if (designW > 0 && designH > 0) {
    srcW = designW;
    srcH = designH;
  } else {
    logWarning("ScreenSolution",
               logText("design size ", designW, " x ", designH, " is not positive; kept ", srcW, " x ", srcH));
  }
  dragOffset = 0;
  yPlaceHolder = 0;
  // stage_ is a bare pointer, so it is used only while the life token shows that the stage still
  // exists.
  if (stage_ && !stageLife_.expired()) {
    stage_->removeEventListener(rt::Event::RESIZE, rt::slot(&ScreenSolution::onStageResize, this));
  }
  stage_ = &stage;
  stageLife_ = stage.lifeToken();
  stage.addEventListener(rt::Event::RESIZE, rt::slot(&ScreenSolution::onStageResize, this));
  update(stage.stageWidth(), stage.stageHeight());
}

void ScreenSolution::onStageResize() {
  if (stage_ && !stageLife_.expired()) update(stage_->stageWidth(), stage_->stageHeight());
}

void ScreenSolution::update(double width, double height) {
  // Written as a negated comparison so that NaN is rejected too.
  if (!(width > 0) || !(height > 0)) {
    logWarning("ScreenSolution", logText("stage size ", width, " x ", height, " is not positive; fit kept"));
    return;
  }
  curW = width;
  curH = height;
  scaleX = wScale = curW / srcW;
  scaleY = hScale = curH / srcH;
  minScale = std::min(scaleX, scaleY);
  maxScale = std::max(scaleX, scaleY);
  scale = minScale;
  // With a 1920 x 1080 design on a 2400 x 1080 stage, scale is min(1.25, 1) = 1, so xOffset is 240
  // - 215 = 25 and yOffset is 0 - 180 = -180.
  xOffset = (curW - srcW * scale) * 0.5 - kCanvasLeft * scale;
  yOffset = (curH - srcH * scale) * 0.5 - kCanvasTop * scale;
  listener_.broadcast(RESIZE);
}

rt::Point ScreenSolution::getTopLeft(const rt::DisplayObject& container) const {
  return container.globalToLocal({0, 0});
}

rt::Point ScreenSolution::getTopRight(const rt::DisplayObject& container) const {
  return container.globalToLocal({curW, 0});
}

rt::Point ScreenSolution::getBottomLeft(const rt::DisplayObject& container) const {
  return container.globalToLocal({0, curH});
}

rt::Point ScreenSolution::getBottomRight(const rt::DisplayObject& container) const {
  return container.globalToLocal({curW, curH});
}

rt::Rect ScreenSolution::getViewport(const rt::DisplayObject& container) const {
  rt::Point tl = getTopLeft(container);
  rt::Point br = getBottomRight(container);
  // In a container scaled by 0.5, a stage 1920 wide gives a width of 3840.
  return {tl.x, tl.y, br.x - tl.x, br.y - tl.y};
}
