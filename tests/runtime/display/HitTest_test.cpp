/*
 * Builds small display trees on a 400 by 400 stage and checks which object a stage point resolves
 * to, then which presses and releases count as taps. Trees are made mostly of named filled boxes,
 * and a hit is reduced to the target's name so that expectations compare strings. The last test
 * instead sends pointer input through the stage and reads the targets back from a log filled by
 * listeners on the stage.
 */
#include <gtest/gtest.h>

#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"

using namespace rt;

namespace {

std::shared_ptr<DisplayContainer> box(const std::string& name, double x, double y, double w, double h,
                                      double fillAlpha = 1) {
  auto c = std::make_shared<DisplayContainer>();
  c->setName(name);
  c->setPosition(x, y);
  c->graphics().beginFill(0xff0000, fillAlpha);
  c->graphics().drawRect(0, 0, w, h);
  c->graphics().endFill();
  return c;
}

// The result is used without a null check: a point that no child claims must still yield the stage
// itself.
std::string targetAt(Stage& s, double x, double y) { return s.hitTarget(x, y)->name(); }

}  // namespace

TEST(HitTest, TopmostDrawnContentIsTheTarget) {
  auto stage = std::make_shared<Stage>(400, 400);
  stage->setName("stage");
  auto under = box("under", 0, 0, 200, 200);
  auto over = box("over", 100, 100, 200, 200, 0.0);  // transparent fill still hits
  stage->addChild(under);
  stage->addChild(over);
  EXPECT_EQ(targetAt(*stage, 50, 50), "under");
  EXPECT_EQ(targetAt(*stage, 150, 150), "over");
  // This point is right of "under" (x 0 to 200) and above "over" (y 100 to 300), so only the stage
  // is left.
  EXPECT_EQ(targetAt(*stage, 350, 50), "stage");

  over->setVisible(false);
  EXPECT_EQ(targetAt(*stage, 150, 150), "under");
}

TEST(HitTest, NestedTransformsAndShapeTargetsItsContainer) {
  auto stage = std::make_shared<Stage>(400, 400);
  auto outer = std::make_shared<DisplayContainer>();
  outer->setName("outer");
  outer->setPosition(200, 200);
  outer->setRotation(90);
  // A child point is scaled, then rotated, then moved: (20, 0) becomes (40, 0), then (0, 40), then
  // (200, 240). The radius 10 grows to 20.
  outer->setScale(2);
  auto disc = std::make_shared<Shape>();
  disc->graphics().beginFill(0x00ff00);
  disc->graphics().drawCircle(20, 0, 10);  // at local (20, 0): stage (200, 240) after rotation and scale
  outer->addChild(disc);
  stage->addChild(outer);
  EXPECT_EQ(targetAt(*stage, 200, 240), "outer");
  // Here the centre would lie if the rotation were ignored.
  EXPECT_NE(targetAt(*stage, 240, 200), "outer");
  EXPECT_NEAR(outer->globalToLocal({200, 240}).x, 20, 1e-9);
  EXPECT_TRUE(disc->hitTestPoint(200, 255, false));   // in the circle's bounds (radius 20 on stage)
  // Offset (-16, -16) from the centre is about 22.6 away, more than the radius 20, yet inside the
  // square bounds 180 to 220 by 220 to 260.
  EXPECT_FALSE(disc->hitTestPoint(184, 224, true));   // bounds corner, outside the circle
  EXPECT_TRUE(disc->hitTestPoint(184, 224, false));
}

TEST(HitTest, MouseChildrenFalseMaskAndDisabledOverlay) {
  auto stage = std::make_shared<Stage>(400, 400);
  auto button = box("button", 0, 0, 100, 100);
  auto label = box("label", 10, 10, 50, 50);
  button->addChild(label);
  stage->addChild(button);
  EXPECT_EQ(targetAt(*stage, 20, 20), "label");
  button->setMouseChildren(false);
  EXPECT_EQ(targetAt(*stage, 20, 20), "button");

  auto overlay = box("overlay", 0, 0, 400, 400);
  overlay->setMouseEnabled(false);
  // Both flags are needed: one takes out the overlay itself, the other anything inside it. The hit
  // then falls through to the button below.
  overlay->setMouseChildren(false);
  stage->addChild(overlay);
  EXPECT_EQ(targetAt(*stage, 20, 20), "button");

  // A mask limits hits to its drawn area and is never a target itself.
  auto maskShape = box("mask", 0, 0, 50, 100);
  stage->addChild(maskShape);
  button->setMask(maskShape);
  EXPECT_EQ(targetAt(*stage, 20, 20), "button");
  // The button covers this point, but the mask ends at x = 50.
  EXPECT_NE(targetAt(*stage, 80, 80), "button");
  EXPECT_NE(targetAt(*stage, 80, 80), "mask");
}

TEST(HitTest, TapNeedsPressAndReleaseOnTheSameObject) {
  auto stage = std::make_shared<Stage>(400, 400);
  auto a = box("a", 0, 0, 100, 100);
  auto b = box("b", 200, 0, 100, 100);
  stage->addChild(a);
  stage->addChild(b);
  std::vector<std::string> log;
  for (auto* t : {PointerEvent::TOUCH_TAP, PointerEvent::CLICK, PointerEvent::TOUCH_BEGIN, PointerEvent::MOUSE_DOWN}) {
    // Listening on the stage relies on bubbling; e.target() still names the object that was hit.
    stage->addEventListener(t, [&log, t](Event& e) {
      auto& p = static_cast<PointerEvent&>(e);
      log.push_back(std::string(t) + "@" + static_cast<DisplayObject*>(e.target())->name() + "#" +
                    std::to_string(p.touchPointID));
    });
  }
  stage->pointerDown(50, 50, 1);
  stage->pointerUp(250, 50, 1);
  // The release lands on b, so neither tap nor click follows. Touch events carry the finger's id,
  // mouse events 0.
  EXPECT_EQ(log, (std::vector<std::string>{"touchBegin@a#1", "mouseDown@a#0"}));

  log.clear();
  stage->pointerDown(50, 50, 1);
  stage->pointerDown(250, 50, 2);  // second finger: touch only
  stage->pointerUp(250, 50, 2);
  stage->pointerUp(50, 50, 1);
  // Each finger is matched with its own press, so finger 1 still taps and clicks after finger 2
  // has come and gone.
  EXPECT_EQ(log, (std::vector<std::string>{"touchBegin@a#1", "mouseDown@a#0", "touchBegin@b#2", "touchTap@b#2",
                                           "touchTap@a#1", "click@a#0"}));
}
