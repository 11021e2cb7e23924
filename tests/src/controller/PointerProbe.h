#pragma once
#include <memory>
#include <string>
#include <vector>

#include "MouseTouch.h"
#include "runtime/testing/Harness.h"

// Records what a pointer handler registered through MouseTouch heard: type, touch id and stage point.
struct PointerProbe : rt::Object {
  std::vector<std::string> types;
  std::vector<int> ids;
  std::vector<rt::Point> points;
  void onPointer(rt::PointerEvent& e) {
    types.push_back(e.type());
    ids.push_back(MouseTouch::touchId(e));
    points.push_back(MouseTouch::stagePoint(e));
  }
  rt::Slot cb() { return rt::slot(&PointerProbe::onPointer, this); }
};

// A filled square on the stage, hit by real hit testing.
inline std::shared_ptr<rt::DisplayContainer> addSquare(rt::Harness& h, double x, double y, double size = 100) {
  auto b = std::make_shared<rt::DisplayContainer>();
  b->graphics().beginFill(0xff0000);
  b->graphics().drawRect(0, 0, size, size);
  b->graphics().endFill();
  b->setPosition(x, y);
  h.stage().addChild(b);
  return b;
}
