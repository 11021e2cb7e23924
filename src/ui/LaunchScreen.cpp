/*
 * Keeps the launch picture fitted to the stage: joining a stage hooks its RESIZE to the same
 * layout that also runs at once, and leaving it, or joining a different one, unhooks it again.
 */
#include "ui/LaunchScreen.h"

#include "runtime/display/Stage.h"
#include "runtime/events/Event.h"

LaunchScreen::LaunchScreen() {
  addEventListener(rt::Event::ADDED_TO_STAGE, rt::slot(&LaunchScreen::onAdded, this));
  addEventListener(rt::Event::REMOVED_FROM_STAGE, rt::slot(&LaunchScreen::onRemoved, this));
}

void LaunchScreen::onAdded() {
  rt::Stage* s = stage();
  if (!s) return;
  if (listening_ != s) {
    onRemoved();
    s->addEventListener(rt::Event::RESIZE, rt::slot(&LaunchScreen::layout, this));
    listening_ = s;
    listeningLife_ = s->weak_from_this();
  }
  layout();
}

void LaunchScreen::onRemoved() {
  // The raw pointer is used only while the weak reference taken along with it has not expired,
  // since the stage may be destroyed before this runs.
  if (listening_ && !listeningLife_.expired())
    listening_->removeEventListener(rt::Event::RESIZE, rt::slot(&LaunchScreen::layout, this));
  listening_ = nullptr;
}

void LaunchScreen::layout() {
  rt::Stage* s = stage();
  if (!s) return;
  const double w = s->stageWidth(), h = s->stageHeight();
  setPosition(0, 0);
  if (auto bg = child("bg")) {
    bg->setPosition(0, 0);
    bg->setWidth(w);
    bg->setHeight(h);
  }
  if (auto title = child("title")) {
    // A stage 1400 wide gives 1400 x 0.75 / 1050, a scale of 1.
    title->setScale(w * kTitleShare / kTitleDesignWidth);
    title->setPosition(w / 2, h / 2);
  }
}
