#pragma once
#include <map>
#include <memory>

#include "runtime/display/DisplayContainer.h"
#include "runtime/display/VideoPlane.h"

namespace rt {

// Whether an object can be the target of pointer input (containers and text fields can; shapes, bitmaps
// and pictures cannot: a hit on them goes to their container).
bool isInteractive(const DisplayObject& o);

// Does the top-of-tree point hit `o`'s drawn content (its own or a descendant's), honouring visibility,
// masks and scroll rectangles on the way down from `o`.
bool hitsDrawnContent(const DisplayObject& o, Point global);

// The root of the display tree: its size, frame rate and pointer input.
//
// Input: pointer methods take stage points. In touch mode a press, move or release dispatches the touch
// event to the object under the point; the primary touch (the first finger down while none is) also
// dispatches the matching mouse event. In mouse mode only mouse events are dispatched. A tap or click is
// dispatched when the release hits the object the press hit. The target is the topmost visible,
// mouse-enabled interactive object whose drawn content contains the point (a transparent fill hits; masks,
// invisible objects, children of mouseChildren=false containers never do); nothing hit targets the stage.
class Stage : public DisplayContainer {
 public:
  enum class InputMode { Touch, Mouse };

  Stage(int width, int height);

  int stageWidth() const { return width_; }
  int stageHeight() const { return height_; }
  // Changes the size and dispatches RESIZE on the stage.
  void resize(int width, int height);
  double frameRate() const { return frameRate_; }
  void setFrameRate(double fps) { frameRate_ = fps; }

  InputMode inputMode() const { return inputMode_; }
  void setInputMode(InputMode m) { inputMode_ = m; }

  // Stage pointer input; `id` is the touch id in touch mode (ignored in mouse mode).
  void pointerDown(double x, double y, int id = 1);
  void pointerMove(double x, double y, int id = 1);
  void pointerUp(double x, double y, int id = 1);
  // Pointer ids currently pressed.
  int pressedCount() const { return static_cast<int>(pressed_.size()); }

  void keyDown(KeyEvent::Key key);
  void activate();
  void deactivate();
  bool active() const { return active_; }

  // The video plane beneath the display tree (see VideoPlane); one per stage, for the stage's life.
  const std::shared_ptr<VideoPlane>& videoPlane() const { return videoPlane_; }

  // The input target at a stage point (never null: the stage itself when nothing else is hit).
  std::shared_ptr<DisplayObject> hitTarget(double x, double y);

 private:
  void send(const std::shared_ptr<DisplayObject>& target, const char* type, double x, double y, int id, bool primary);
  struct Press {
    std::weak_ptr<Object> target;
    bool primary;
  };
  int width_, height_;
  double frameRate_ = 60;
  InputMode inputMode_ = InputMode::Touch;
  std::map<int, Press> pressed_;
  bool active_ = true;
  std::shared_ptr<VideoPlane> videoPlane_ = std::make_shared<VideoPlane>();
};

using StagePtr = std::shared_ptr<Stage>;

}  // namespace rt
