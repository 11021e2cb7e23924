#pragma once
#include <SDL.h>

#include <map>
#include <optional>
#include <utility>

#include "runtime/display/Stage.h"

namespace rt {

// Turns SDL events into stage input, lifecycle and size changes.
//
// - Left mouse button and motion become pointer input at stage coordinates: window coordinates scaled
//   by stage size / window size. Fingers become pointer input with their own ids (small numbers from 1,
//   the lowest free one on each touch-down, kept until that finger lifts), at SDL's normalised position
//   times the stage size. SDL's mouse events made from touches and touch events made from the mouse are
//   dropped, so each press reaches the stage once. In touch mode the mouse acts as one more finger.
// - A window size change resizes the stage to the window's logical size (once per new size).
// - Escape and AC Back give KeyEvent::Key::Back, Home and AC Home give Key::Home (key repeats ignored).
// - Focus loss and entering the background deactivate the stage, focus gain and returning to the
//   foreground activate it; each only when it changes the stage's state, so doubled notices do nothing.
// translate() returns false for a quit request (SDL_QUIT, app terminating), true otherwise.
class SdlInput {
 public:
  // The forced mode when given, else touch when SDL reports a touch device, else mouse.
  static Stage::InputMode chooseMode(std::optional<Stage::InputMode> forced);

  // The window size in SDL's window coordinates, the space of mouse positions.
  void setWindowSize(int width, int height);
  int windowWidth() const { return windowWidth_; }
  int windowHeight() const { return windowHeight_; }

  bool translate(const SDL_Event& event, Stage& stage);

  // Fingers (and, in touch mode, the mouse) currently down.
  int pointersDown() const { return static_cast<int>(ids_.size()); }

 private:
  using PointerKey = std::pair<SDL_TouchID, SDL_FingerID>;
  void mouseButton(const SDL_MouseButtonEvent& e, Stage& stage);
  void mouseMotion(const SDL_MouseMotionEvent& e, Stage& stage);
  void finger(const SDL_TouchFingerEvent& e, Stage& stage);
  void windowEvent(const SDL_WindowEvent& e, Stage& stage);
  void key(const SDL_KeyboardEvent& e, Stage& stage);
  // Presses, moves and releases the pointer `key` at a stage point, keeping its id while down.
  void press(PointerKey key, double x, double y, Stage& stage);
  void move(PointerKey key, double x, double y, Stage& stage);
  void release(PointerKey key, double x, double y, Stage& stage);
  double stageX(double windowX, const Stage& stage) const;
  double stageY(double windowY, const Stage& stage) const;

  int windowWidth_ = 0, windowHeight_ = 0;
  std::map<PointerKey, int> ids_;
};

}  // namespace rt
