/*
 * Checks where a pinned button ends up, and at what scale, after the stage is resized. Each test
 * creates an AutoResize for an object, may anchor an axis with a policy, resizes the stage and
 * reads the result; an axis without a policy stays proportional. The object's design position and
 * scale are set before its pin is created. A pin acts only while its object is on the stage.
 */
#include "controller/AutoResize.h"

#include <gtest/gtest.h>

#include "runtime/testing/Harness.h"

namespace {

constexpr double kEps = 0.01;

// A heads-up layer at the stage origin holding one button at a design position.
struct AutoResizePin : ::testing::Test {
  // The stage starts at the design size, so both scale factors begin at 1.
  rt::Harness h{1920, 1080};
  // Each test has its own instance, so a placeholder set in one cannot shift the positions in
  // another.
  ScreenSolution screen;
  std::shared_ptr<rt::DisplayContainer> layer = std::make_shared<rt::DisplayContainer>();
  std::shared_ptr<rt::DisplayContainer> button = std::make_shared<rt::DisplayContainer>();

  AutoResizePin() {
    screen.init(h.stage(), 1920, 1080);
    h.stage().addChild(layer);
    button->setPosition(1800, 100);
    layer->addChild(button);
  }
};

}  // namespace

TEST_F(AutoResizePin, RightAnchorKeepsTheDistanceFromTheRightEdge) {
  auto pin = std::make_shared<AutoResize>(button, screen);
  pin->setXPolicy(AutoResize::TYPE_RELATIVE, 1920);
  h.stage().resize(2400, 1080);
  // The button is 1920 - 1800 = 120 from the right edge. The height has not changed, so the
  // uniform scale stays 1 and x becomes 2400 - 120.
  EXPECT_NEAR(button->x(), 2280, kEps);
  EXPECT_NEAR(button->y(), 100, kEps);  // TYPE_AUTO: 100 * scaleY 1
}

TEST_F(AutoResizePin, LeftAnchorAndProportionalAxes) {
  button->setPosition(100, 540);
  auto pin = std::make_shared<AutoResize>(button, screen);
  pin->setXPolicy(AutoResize::TYPE_RELATIVE, 0);
  h.stage().resize(960, 1080);          // scaleX 0.5, scaleY 1, scale 0.5
  EXPECT_NEAR(button->x(), 50, kEps);   // its distance from the left edge, scaled
  EXPECT_NEAR(button->y(), 540, kEps);  // proportional: 540 * 1
  EXPECT_NEAR(button->scaleX(), 0.5, kEps);
  EXPECT_NEAR(button->scaleY(), 0.5, kEps);
}

TEST_F(AutoResizePin, BaseScaleIsMultipliedNotReplaced) {
  button->setScale(2);
  auto pin = std::make_shared<AutoResize>(button, screen);
  h.stage().resize(960, 540);
  EXPECT_NEAR(button->scaleX(), 1, kEps);
  h.stage().resize(3840, 2160);
  // 2 * 2, counted from the original scale; starting from the 1 left by the previous resize would
  // give 2.
  EXPECT_NEAR(button->scaleX(), 4, kEps);
}

TEST_F(AutoResizePin, BottomAnchorIgnoresTheBannerPlaceHolderTopAnchorGetsIt) {
  auto bottom = std::make_shared<rt::DisplayContainer>();
  bottom->setPosition(100, 1000);
  layer->addChild(bottom);
  auto top = std::make_shared<AutoResize>(button, screen);
  top->setYPolicy(AutoResize::TYPE_RELATIVE, 0);
  auto low = std::make_shared<AutoResize>(bottom, screen);
  low->setYPolicy(AutoResize::TYPE_RELATIVE, 1080);
  // Set before the resize, which is when the pins compute their positions.
  screen.yPlaceHolder = 50;
  h.stage().resize(1920, 1440);
  // The distance of 100 from the top at scale 1, plus the placeholder of 50.
  EXPECT_NEAR(button->y(), 150, kEps);
  // The bottom object was 1080 - 1000 = 80 above the lower edge and keeps that distance without
  // the 50.
  EXPECT_NEAR(bottom->y(), 1440 - 80, kEps);
}

TEST_F(AutoResizePin, WaitsForTheStageAndStopsWhenRemoved) {
  layer->removeChild(button);
  auto pin = std::make_shared<AutoResize>(button, screen);
  pin->setXPolicy(AutoResize::TYPE_RELATIVE, 1920);
  h.stage().resize(2400, 1080);
  EXPECT_NEAR(button->x(), 1800, kEps);  // not on stage yet: untouched

  layer->addChild(button);  // starts and pins at once
  EXPECT_NEAR(button->x(), 2280, kEps);

  layer->removeChild(button);  // destroyed by leaving the stage, for good
  layer->addChild(button);
  h.stage().resize(1920, 1080);
  // A working pin would have moved the button back to 1920 - 120 = 1800.
  EXPECT_NEAR(button->x(), 2280, kEps);
  pin->destroy();  // a second destroy does nothing
}

TEST_F(AutoResizePin, UnknownPolicyIsIgnored) {
  auto pin = std::make_shared<AutoResize>(button, screen);
  pin->setXPolicy(7, 1920);
  // The reference value is dropped together with the unknown policy.
  EXPECT_DOUBLE_EQ(pin->rX, 0);
  h.stage().resize(2400, 1080);
  EXPECT_NEAR(button->x(), 1800 * 1.25, kEps);  // still proportional
}
