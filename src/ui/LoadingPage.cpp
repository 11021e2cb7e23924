/*
 * Runs one shared curtain clip and reports its end: show() rewinds it, and the script on the last
 * frame stops the playhead before it sends COMPLETE, so a handler that calls show() again is not
 * undone by a later stop.
 */
#include "ui/LoadingPage.h"

#include "ui/SinglePage.h"

#include "controller/ScreenSolution.h"
#include "runtime/assets/ClassRegistry.h"
#include "runtime/events/Event.h"

namespace {
constexpr const char* kSymbol = "LoadingPage";
}

std::shared_ptr<LoadingPage> LoadingPage::getInstance() { return singlePage<LoadingPage>(kSymbol); }

LoadingPage::LoadingPage() : fit_(*this, [this] { layout(); }) {
  stop();
  setVisible(false);
  // Its panels slide in from outside the screen: their rasters are made before they arrive.
  setRasterAhead(true);
  addFrameScript(totalFrames(), rt::slot(&LoadingPage::onLastFrame, this));
}

void LoadingPage::show() {
  setVisible(true);
  gotoAndPlay(1);
}

void LoadingPage::onLastFrame() {
  stop();
  dispatchEvent(rt::Event(rt::Event::COMPLETE));
}

void LoadingPage::layout() {
  const auto& fit = ScreenSolution::getInstance();
  setScale(fit.scale);
  setPosition(fit.xOffset, fit.yOffset);
}
