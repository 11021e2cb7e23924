/*
 * Registers pointer handlers through a record list and checks that removing one record or clearing
 * them all really silences the handlers, even when a target has already been destroyed.
 */
#include "controller/TouchInfos.h"

#include <gtest/gtest.h>

#include "tests/src/controller/PointerProbe.h"

TEST(TouchInfos, ClearUnregistersEveryRecord) {
  rt::Harness h;
  MouseTouch::init(h.stage(), "Android", true);
  auto a = addSquare(h, 0, 0);
  auto b = addSquare(h, 200, 0);
  PointerProbe r;
  TouchInfos infos;
  infos.addItem(*a, rt::PointerEvent::MOUSE_DOWN, r.cb());
  infos.addItem(*b, rt::PointerEvent::MOUSE_DOWN, r.cb());
  infos.addItem(h.stage(), rt::PointerEvent::MOUSE_UP, r.cb());
  h.tap(50, 50);
  EXPECT_EQ(r.types, (std::vector<std::string>{"touchBegin", "touchEnd"}));

  infos.removeItem(*a, rt::PointerEvent::MOUSE_DOWN, r.cb());
  EXPECT_EQ(infos.items().size(), 2u);
  h.tap(50, 50);
  EXPECT_EQ(r.types.size(), 3u);  // only the stage's release

  infos.clear();
  EXPECT_TRUE(infos.items().empty());
  // This point is on the second square, so the tap would reach both remaining handlers if clear
  // had left either registered.
  h.tap(250, 50);
  EXPECT_EQ(r.types.size(), 3u);
}

TEST(TouchInfos, ClearAfterATargetIsGone) {
  rt::Harness h;
  auto a = addSquare(h, 0, 0);
  PointerProbe r;
  TouchInfos infos;
  infos.addItem(*a, rt::PointerEvent::MOUSE_DOWN, r.cb());
  h.stage().removeChild(a);
  // With the last reference dropped, clear meets a record whose target no longer exists.
  a.reset();
  infos.clear();
  EXPECT_TRUE(infos.items().empty());
}
