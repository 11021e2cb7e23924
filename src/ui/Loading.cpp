/*
 * Hands layout to fit_, which decides when it runs; each run reads the current ScreenSolution
 * values afresh.
 */
#include "ui/Loading.h"

#include "controller/ScreenSolution.h"

Loading::Loading() : fit_(*this, [this] { layout(); }) {}

void Loading::layout() {
  const auto& fit = ScreenSolution::getInstance();
  setScale(fit.scale);
  setPosition(fit.xOffset + ScreenSolution::kCanvasLeft * fit.scale, fit.yOffset + ScreenSolution::kCanvasTop * fit.scale);
}
