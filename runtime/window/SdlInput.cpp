/*
 * Takes SDL events one at a time through translate(), sorts them by type and turns them into calls
 * on the Stage. Presses from the mouse and from fingers share press(), move() and release(), which
 * keep the pointer ids in ids_; in mouse mode, motion goes to the stage without that table. Mouse
 * positions are scaled by the size last given to setWindowSize(), so that size has to be set
 * before events are translated.
 */
#include "runtime/window/SdlInput.h"

#include <cmath>
#include <set>

namespace rt {

namespace {

// The mouse's key among the pointers in touch mode (SDL uses this touch id for mouse-made touches).
constexpr SDL_TouchID kMouseTouch = SDL_MOUSE_TOUCHID;
// Any fixed number would do: finger() drops events with the mouse's touch id, so no real finger
// can share this key.
constexpr SDL_FingerID kMouseFinger = 0;
constexpr int kFirstPointerId = 1;

void setActive(Stage& stage, bool active) {
  if (stage.active() == active) return;
  if (active)
    stage.activate();
  else
    stage.deactivate();
}

}  // namespace

Stage::InputMode SdlInput::chooseMode(std::optional<Stage::InputMode> forced) {
  if (forced) return *forced;
  return SDL_GetNumTouchDevices() > 0 ? Stage::InputMode::Touch : Stage::InputMode::Mouse;
}

void SdlInput::setWindowSize(int width, int height) {
  windowWidth_ = width;
  windowHeight_ = height;
}

double SdlInput::stageX(double windowX, const Stage& stage) const {
  // In a window 400 wide with a stage 800 wide, x = 100 becomes 100 * 800 / 400 = 200. While the
  // width is still 0 the value passes unscaled, which avoids a division by zero.
  return windowWidth_ > 0 ? windowX * stage.stageWidth() / windowWidth_ : windowX;
}

double SdlInput::stageY(double windowY, const Stage& stage) const {
  return windowHeight_ > 0 ? windowY * stage.stageHeight() / windowHeight_ : windowY;
}

bool SdlInput::translate(const SDL_Event& event, Stage& stage) {
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      mouseButton(event.button, stage);
      break;
    case SDL_MOUSEMOTION:
      mouseMotion(event.motion, stage);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      finger(event.tfinger, stage);
      break;
    case SDL_WINDOWEVENT:
      windowEvent(event.window, stage);
      break;
    case SDL_KEYDOWN:
      key(event.key, stage);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      setActive(stage, false);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      setActive(stage, true);
      break;
    default:
      break;
  }
  return true;
}

void SdlInput::mouseButton(const SDL_MouseButtonEvent& e, Stage& stage) {
  // Other buttons are ignored on release as well, so lifting the right button does not end a press
  // held by the left one.
  if (e.which == SDL_TOUCH_MOUSEID || e.button != SDL_BUTTON_LEFT) return;
  double x = stageX(e.x, stage), y = stageY(e.y, stage);
  if (e.type == SDL_MOUSEBUTTONDOWN)
    press({kMouseTouch, kMouseFinger}, x, y, stage);
  else
    release({kMouseTouch, kMouseFinger}, x, y, stage);
}

void SdlInput::mouseMotion(const SDL_MouseMotionEvent& e, Stage& stage) {
  if (e.which == SDL_TOUCH_MOUSEID) return;
  double x = stageX(e.x, stage), y = stageY(e.y, stage);
  // The mouse hovers in mouse mode; in touch mode it moves only while pressed, like a finger.
  if (stage.inputMode() == Stage::InputMode::Mouse)
    stage.pointerMove(x, y);
  else
    move({kMouseTouch, kMouseFinger}, x, y, stage);
}

void SdlInput::finger(const SDL_TouchFingerEvent& e, Stage& stage) {
  if (e.touchId == SDL_MOUSE_TOUCHID) return;
  // A NaN or an infinity would survive the scaling below and reach the stage.
  if (!std::isfinite(e.x) || !std::isfinite(e.y)) return;
  // SDL gives finger positions as fractions of the window, so 0.25 on a stage 800 wide is x = 200
  // and the window size is not needed.
  double x = e.x * stage.stageWidth(), y = e.y * stage.stageHeight();
  PointerKey key{e.touchId, e.fingerId};
  if (e.type == SDL_FINGERDOWN)
    press(key, x, y, stage);
  else if (e.type == SDL_FINGERMOTION)
    move(key, x, y, stage);
  else
    release(key, x, y, stage);
}

void SdlInput::press(PointerKey key, double x, double y, Stage& stage) {
  auto it = ids_.find(key);
  // A new key gets the lowest free id: with 1 and 3 in use, the search below stops at 2. A key
  // already in the table keeps the id it has.
  if (it == ids_.end()) {
    std::set<int> used;
    for (auto& [k, id] : ids_) used.insert(id);
    int id = kFirstPointerId;
    while (used.count(id)) ++id;
    it = ids_.emplace(key, id).first;
  }
  stage.pointerDown(x, y, it->second);  // a repeated press: the stage ends the old one first
}

void SdlInput::move(PointerKey key, double x, double y, Stage& stage) {
  auto it = ids_.find(key);
  // A pointer with no recorded press, such as the mouse in touch mode with its button up, moves
  // nothing.
  if (it != ids_.end()) stage.pointerMove(x, y, it->second);
}

void SdlInput::release(PointerKey key, double x, double y, Stage& stage) {
  auto it = ids_.find(key);
  if (it == ids_.end()) return;
  int id = it->second;
  // The id is copied before the erase ends the entry, and the entry goes before the stage is told,
  // so pointersDown() no longer counts this pointer during pointerUp().
  ids_.erase(it);
  stage.pointerUp(x, y, id);
}

void SdlInput::windowEvent(const SDL_WindowEvent& e, Stage& stage) {
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // An empty size is ignored and the last good one stays, which keeps a usable divisor for
      // stageX() and stageY().
      if (e.data1 <= 0 || e.data2 <= 0) return;
      setWindowSize(e.data1, e.data2);
      // The stage may already have this size, for example when pollEvents() resized it before this
      // event was read; it is then not resized again.
      if (stage.stageWidth() != e.data1 || stage.stageHeight() != e.data2) stage.resize(e.data1, e.data2);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      setActive(stage, false);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      setActive(stage, true);
      break;
    default:
      break;
  }
}

void SdlInput::key(const SDL_KeyboardEvent& e, Stage& stage) {
  if (e.repeat) return;
  // Scancodes stand for key positions, so the keyboard layout does not matter.
  switch (e.keysym.scancode) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
      stage.keyDown(KeyEvent::Key::Back);
      break;
    case SDL_SCANCODE_HOME:
    case SDL_SCANCODE_AC_HOME:
      stage.keyDown(KeyEvent::Key::Home);
      break;
    default:
      break;
  }
}

}  // namespace rt
