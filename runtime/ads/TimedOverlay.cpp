/*
 * Takes one container at a time through show, a check on ENTER_FRAME and removal. A set content_
 * means the overlay is running, and each way out goes through hide(), which undoes the listener,
 * the parent link and the callback together.
 */
#include "runtime/ads/TimedOverlay.h"

#include "runtime/app/Clock.h"

namespace rt {

void detachFromParent(const std::shared_ptr<DisplayObject>& o) {
  if (o && o->parent()) o->parent()->removeChild(o.get());
}

TimedOverlay::~TimedOverlay() { hide(); }

void TimedOverlay::show(const std::shared_ptr<Stage>& stage, std::shared_ptr<DisplayContainer> content,
                        uint32_t ms, Slot onEnd) {
  hide();
  if (!content) return;
  content_ = std::move(content);
  ms_ = ms;
  start_ = Clock::current().now();
  onEnd_ = std::move(onEnd);
  if (stage) stage->addChild(content_);
  content_->addEventListener(Event::ENTER_FRAME, slot(&TimedOverlay::onFrame, this));
}

void TimedOverlay::hide() {
  if (!content_) return;
  content_->removeEventListener(Event::ENTER_FRAME, slot(&TimedOverlay::onFrame, this));
  detachFromParent(content_);
  content_.reset();
  onEnd_ = {};
}

void TimedOverlay::onFrame() {
  if (!content_) return;
  if (Clock::current().now() - start_ >= ms_) {
    // Copied because hide() clears onEnd_, and called last so the callback may show() new content
    // on this same overlay.
    Slot onEnd = onEnd_;
    hide();
    if (onEnd) onEnd();
    return;
  }
  if (auto parent = content_->parent()) {
    int top = parent->numChildren() - 1;
    if (parent->getChildIndex(content_.get()) != top) parent->setChildIndex(content_.get(), top);
  }
}

}  // namespace rt
