#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "abc_letters/ABC.h"
#include "abc_letters/Letter.h"
#include "controller/ResManager.h"
#include "runtime/anim/Tween.h"
#include "tests/src/ui/StartArtFixture.h"
#include "tests/support/DrainUntil.h"
#include "ui/LoadingPage.h"

// The letters part on the real built packages: the curtain on the stage, and either a fresh strip screen
// (ABC) or the tracing view alone in a screen placed on the page canvas, as the strip places it.
class LettersFixture : public StartArtFixture {
 public:
  rt::Harness& harness() { return h; }

 protected:
  static constexpr int kLoadTimeoutMs = 5000;

  void SetUp() override {
    StartArtFixture::SetUp();
    curtain = LoadingPage::getInstance();
    h.stage().addChild(curtain);
    screen = std::make_shared<rt::DisplayContainer>();
    const auto& fit = ScreenSolution::getInstance();
    screen->setScale(fit.scale);
    screen->setPosition(fit.xOffset, fit.yOffset);
    h.stage().addChildAt(screen, 0);
    requests.listen(h.stage(), Letter::REQUEST_REPLAY_BUTTON);
  }

  void TearDown() override {
    letter()->clearLetter();
    rt::test::drainUntil([] { return !ResManager::getInstance().loading(); }, kLoadTimeoutMs);
    if (curtain->parent()) curtain->parent()->removeChild(curtain.get());
    StartArtFixture::TearDown();
  }


 public:
  static std::shared_ptr<Letter> letter() { return Letter::getInstance(); }
  bool loaded() {
    return rt::test::drainUntil([] { return !ResManager::getInstance().loading(); }, kLoadTimeoutMs);
  }
  void finishCurtain() { h.frames(curtain->totalFrames() + 1); }

  // Letter K open in the screen: package arrived, curtain finished, the demo of stroke 1 started.
  void openLetter(int k) {
    screen->addChild(letter());
    auto strip = rt::PackageLoader::loadSync("swfs/abc");
    ASSERT_TRUE(strip.ok()) << strip.error;
    auto prev = std::dynamic_pointer_cast<rt::MovieClip>(strip.package->create("AbcCard"));
    auto next = std::dynamic_pointer_cast<rt::MovieClip>(strip.package->create("AbcCard"));
    prev->setName("prevLetter");
    next->setName("nextLetter");
    letter()->setPrevNext(prev, next);
    letter()->load(k);
    ASSERT_TRUE(loaded());
    h.frames(1);
    finishCurtain();
  }
  std::shared_ptr<rt::MovieClip> part(const std::string& name) const {
    auto view = letter()->getView();
    return view ? view->getChild<rt::MovieClip>(name) : nullptr;
  }
  std::shared_ptr<rt::MovieClip> write() const { return part("write"); }
  std::shared_ptr<rt::DisplayContainer> stroke(int k) const {
    return write()->getChild<rt::DisplayContainer>("line" + std::to_string(k));
  }
  // Waits for the demo of the current stroke (its dots, then the arrow).
  void waitForArrow() {
    auto arrow = write()->getChild<rt::MovieClip>("arrow");
    for (int i = 0; i < 600 && !arrow->visible(); ++i) h.frames(1);
    ASSERT_TRUE(arrow->visible());
  }
  // The stage points of a stroke's guide dots.
  std::vector<rt::Point> dots(int k) const {
    std::vector<rt::Point> points;
    for (auto& dot : stroke(k)->children()) points.push_back(stroke(k)->localToGlobal({dot->x(), dot->y()}));
    return points;
  }
  // Traces stroke k along its dots once its arrow shows, and lets the painting finish.
  void trace(int k, double ms = 300) {
    waitForArrow();
    h.dragThrough(dots(k), ms);
    h.frames(10);
  }
  void traceAll() {
    for (int k = 1; k <= letter()->strokeCount(); ++k) trace(k);
  }

  std::shared_ptr<LoadingPage> curtain;
  std::shared_ptr<rt::DisplayContainer> screen;
  EventCount requests;
};
