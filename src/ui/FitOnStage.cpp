#include "ui/FitOnStage.h"

#include "controller/ScreenSolution.h"
#include "runtime/events/Event.h"

FitOnStage::FitOnStage(rt::DisplayObject& page, std::function<void()> layout) : layout_(std::move(layout)) {
  page.addEventListener(rt::Event::ADDED_TO_STAGE, rt::slot(&FitOnStage::onAdded, this));
  page.addEventListener(rt::Event::REMOVED_FROM_STAGE, rt::slot(&FitOnStage::onRemoved, this));
  if (page.stage()) onAdded();
}

// The fit's listener holds this object weakly, so a FitOnStage that dies on the stage leaves nothing to call.
FitOnStage::~FitOnStage() = default;

void FitOnStage::onAdded() {
  if (!following_) ScreenSolution::getInstance().addListener(rt::slot(&FitOnStage::onResize, this));
  following_ = true;
  onResize();
}

void FitOnStage::onRemoved() {
  if (following_) ScreenSolution::getInstance().removeListener(rt::slot(&FitOnStage::onResize, this));
  following_ = false;
}

void FitOnStage::onResize() {
  if (layout_) layout_();
}
