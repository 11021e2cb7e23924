/*
 * Checks how MouseTouch picks touch or mouse mode, translates event names, wraps listeners and
 * blocks repeated taps. The mode is static and outlives a test, so each test that depends on it
 * calls init first, with a system name and a touch flag. Listeners are registered under mouse
 * names in both modes, and the probe records the type, id and point that really arrive. The hook
 * tests run on the harness clock, which drives the timer that gives the flags back.
 */
#include "MouseTouch.h"

#include <gtest/gtest.h>

#include "tests/src/controller/PointerProbe.h"

namespace {

struct NameCase {
  const char* pointer;
  const char* touch;
};

class MouseTouchNames : public ::testing::TestWithParam<NameCase> {};

}  // namespace

// The second init replaces the first one's mode, so one test covers both directions: a mapped name
// under touch, the same name back under mouse.
TEST_P(MouseTouchNames, TouchModeMapsMouseModeKeeps) {
  rt::Harness h;
  MouseTouch::init(h.stage(), "Android 13", true);
  EXPECT_EQ(MouseTouch::eventType(GetParam().pointer), GetParam().touch);
  MouseTouch::init(h.stage(), "Linux", false);
  EXPECT_EQ(MouseTouch::eventType(GetParam().pointer), GetParam().pointer);
}

// The pointer name also becomes the test's suffix, so each must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Table, MouseTouchNames,
                         ::testing::Values(NameCase{"mouseDown", "touchBegin"}, NameCase{"mouseMove", "touchMove"},
                                           NameCase{"mouseUp", "touchEnd"}, NameCase{"click", "touchTap"},
                                           NameCase{"rollOut", "touchOut"}, NameCase{"rollOver", "touchOver"},
                                           NameCase{"keyDown", "keyDown"}),  // not a pointer name: as it is
                         [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.pointer); });

// Touch alone is not enough: the flag is true for Windows as well, and only the system name keeps
// it on the mouse. The stage's input mode has to follow the same choice.
TEST(MouseTouch, ModeNeedsTouchAndNoWindows) {
  rt::Harness h;
  MouseTouch::init(h.stage(), "Windows 10", true);  // a Windows touch screen stays on the mouse
  EXPECT_FALSE(MouseTouch::isTouchMode());
  EXPECT_EQ(h.stage().inputMode(), rt::Stage::InputMode::Mouse);
  MouseTouch::init(h.stage(), "Linux 6.1", false);
  EXPECT_FALSE(MouseTouch::isTouchMode());
  MouseTouch::init(h.stage(), "iPhone OS 17", true);
  EXPECT_TRUE(MouseTouch::isTouchMode());
  EXPECT_EQ(h.stage().inputMode(), rt::Stage::InputMode::Touch);
}

TEST(MouseTouch, TouchModeHandlerHearsEachFingerOnceWithItsId) {
  rt::Harness h;
  MouseTouch::init(h.stage(), "Android", true);
  auto button = addSquare(h, 100, 100);
  PointerProbe r;
  MouseTouch::addEventListener(*button, rt::PointerEvent::MOUSE_DOWN, r.cb());
  h.press(150, 150, 3);  // primary: the engine also sends mouseDown, which the handler does not hear
  h.press(120, 130, 4);
  EXPECT_EQ(r.types, (std::vector<std::string>{"touchBegin", "touchBegin"}));
  EXPECT_EQ(r.ids, (std::vector<int>{3, 4}));
  EXPECT_DOUBLE_EQ(r.points[1].x, 120);
  EXPECT_DOUBLE_EQ(r.points[1].y, 130);
}

TEST(MouseTouch, MouseModeHandlerGetsTheMouseId) {
  rt::Harness h;
  MouseTouch::init(h.stage(), "Linux", false);
  auto button = addSquare(h, 100, 100);
  PointerProbe r;
  MouseTouch::addEventListener(*button, rt::PointerEvent::CLICK, r.cb());
  h.tap(150, 150);
  EXPECT_EQ(r.types, (std::vector<std::string>{"click"}));
  EXPECT_EQ(r.ids, (std::vector<int>{MouseTouch::MOUSE_ID}));
  // r.cb() is called anew here, so removal has to recognise it as the callback registered above.
  MouseTouch::removeEventListener(*button, rt::PointerEvent::CLICK, r.cb());
  h.tap(150, 150);
  EXPECT_EQ(r.types.size(), 1u);
}

TEST(MouseTouch, HookedButtonIgnoresASecondTapWithinHalfASecond) {
  rt::Harness h;
  MouseTouch::init(h.stage(), "Android", true);
  auto button = addSquare(h, 100, 100);
  auto icon = addSquare(h, 0, 0);
  button->addChild(icon);  // a child of a hooked container takes nothing either
  PointerProbe r;
  MouseTouch::addEventListener(*button, rt::PointerEvent::CLICK, r.cb());
  // This tap counts; the two after the hook are lost, and the one after 500 ms makes the total 2.
  h.tap(150, 150);
  MouseTouch::hookTouch(*button, 0.5);
  h.tap(150, 150);
  h.tap(130, 130);
  EXPECT_EQ(r.types.size(), 1u);
  h.wait(500);
  h.tap(150, 150);
  EXPECT_EQ(r.types.size(), 2u);
}

TEST(MouseTouch, HookingAgainRestartsTheWaitAndKeepsTheOldFlags) {
  rt::Harness h;
  auto panel = addSquare(h, 0, 0);
  // Set before the hook, so that restoring the old value can be told from simply switching
  // everything on.
  panel->setMouseChildren(false);
  MouseTouch::hookTouch(*panel, 1);
  h.wait(800);
  // The panel is already blocked now, so the flags to restore must stay those of the first hook.
  // The wait starts over: it ends at 1800 ms, so the panel is still off at 1600 and on again at
  // 1900.
  MouseTouch::hookTouch(*panel, 1);
  h.wait(800);  // 1.6 s after the first hook, 0.8 s after the second
  EXPECT_FALSE(panel->mouseEnabled());
  h.wait(300);
  EXPECT_TRUE(panel->mouseEnabled());
  EXPECT_FALSE(panel->mouseChildren());  // as it was before the hook
}

TEST(MouseTouch, HookOfAGoneObjectDoesNothingLater) {
  rt::Harness h;
  auto panel = addSquare(h, 0, 0);
  MouseTouch::hookTouch(*panel, 0.2);
  h.stage().removeChild(panel);
  // Off the stage and with the test's pointer dropped, the panel is gone before the 200 ms timer
  // is due.
  panel.reset();
  h.wait(300);  // the timer finds no receiver: no crash
  SUCCEED();
}
