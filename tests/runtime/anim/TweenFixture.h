#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/anim/Tween.h"
#include "runtime/anim/TweenEngine.h"
#include "runtime/display/DisplayContainer.h"

namespace rt::testing {

// A receiver of tween callbacks that writes down what reached it.
struct Recorder : Object {
  std::vector<std::string> log;
  std::vector<double> values;
  void onValue(double v) { values.push_back(v); }
  // A slot that logs `what`, owned by this recorder.
  Slot note(std::string what) {
    return Slot::of([this, what = std::move(what)](const Slot::Payload&) { log.push_back(what); }, this);
  }
};

// Starts and ends every test with an empty engine; time moves only through play() and advance().
class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { TweenEngine::instance().clear(); }
  void TearDown() override { TweenEngine::instance().clear(); }

  static constexpr double kFrameMs = 1000.0 / 60;

  static void advance(double ms) { TweenEngine::instance().advance(ms); }
  // Plays `ms` in frames of 1000/60 ms, as the frame loop does (the last frame shorter).
  static void play(double ms) {
    for (; ms > kFrameMs; ms -= kFrameMs) advance(kFrameMs);
    advance(ms);
  }
  static std::size_t count() { return TweenEngine::instance().count(); }

  static std::shared_ptr<DisplayContainer> box(const std::string& name = "box") {
    auto b = std::make_shared<DisplayContainer>();
    b->setName(name);
    return b;
  }
};

}  // namespace rt::testing
