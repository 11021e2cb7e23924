#pragma once
#include <nlohmann/json.hpp>

#include "core/Listener.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Stage.h"

// The stage fit. Every full-screen page is drawn on a 2350 x 1440 canvas whose 1920 x 1080 design frame
// starts at (215, 180); placed at (xOffset, yOffset) with both scales set to `scale`, a page shows its design
// frame whole and centred on a stage of any shape, and more of the canvas on two opposite sides.
// The fields are public for the pages to read; every change of the stage size recomputes all of them and
// then broadcasts "RESIZE" ({message: "RESIZE"}) once.
class ScreenSolution : public rt::Object {
 public:
  static constexpr const char* RESIZE = "RESIZE";
  static constexpr double kCanvasLeft = 215;  // design frame's origin on the page canvas
  static constexpr double kCanvasTop = 180;

  static ScreenSolution& getInstance();

  // Remembers the design size, follows the stage's resize events and computes the fit at once. The engine's
  // stage never scales its content and is anchored top-left, so one design pixel at scale 1 is one stage pixel.
  void init(rt::Stage& stage, double srcW, double srcH);
  // Computes the fit for that stage size and broadcasts "RESIZE". A size of 0 or less is reported and ignored.
  void update(double width, double height);

  void addListener(const rt::Slot& callback) { listener_.addListener(RESIZE, callback); }
  void removeListener(const rt::Slot& callback) { listener_.removeListener(RESIZE, callback); }

  // The stage corners (0, 0), (curW, 0), (0, curH), (curW, curH) in the container's coordinates.
  rt::Point getTopLeft(const rt::DisplayObject& container) const;
  rt::Point getTopRight(const rt::DisplayObject& container) const;
  rt::Point getBottomLeft(const rt::DisplayObject& container) const;
  rt::Point getBottomRight(const rt::DisplayObject& container) const;
  // The whole stage in the container's coordinates, from its top-left to its bottom-right corner.
  rt::Rect getViewport(const rt::DisplayObject& container) const;

  double srcW = 1920, srcH = 1080;
  double curW = 1920, curH = 1080;
  double scaleX = 1, scaleY = 1;
  double wScale = 1, hScale = 1;
  double minScale = 1, maxScale = 1;
  double scale = 1;
  double xOffset = -kCanvasLeft, yOffset = -kCanvasTop;
  // How far below the finger the pizza and cake games hold a grabbed piece: none.
  double dragOffset = 0;
  // Height kept free at the top for a banner advertisement: no banner is reserved.
  double yPlaceHolder = 0;

 private:
  void onStageResize();
  rt::Stage* stage_ = nullptr;
  std::weak_ptr<const void> stageLife_;
  Listener listener_;
};
