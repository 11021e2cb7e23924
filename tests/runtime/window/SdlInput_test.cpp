/*
 * Feeds hand-built SDL events through SdlInput::translate into a real Stage and compares what
 * comes out, as text and in order. A rig holds the stage, the translator and the log; its
 * listeners sit on the stage, so the log shows which box was hit as well as what was sent.
 * Translation depends on earlier events, such as fingers already down, the last window size and
 * whether the app is active, so the order of events matters and each case gets a fresh rig.
 */
#include "runtime/window/SdlInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/display/Stage.h"

using namespace rt;

namespace {

constexpr int kStageW = 400, kStageH = 300;
constexpr SDL_TouchID kScreen = 5;

// SDL events as the platform delivers them.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  // SDL_TOUCH_MOUSEID here marks a mouse event that SDL made from a touch; 0 stands for an
  // ordinary mouse.
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event mouseDown(int x, int y, Uint32 which = 0) { return mouseButton(SDL_MOUSEBUTTONDOWN, x, y, SDL_BUTTON_LEFT, which); }
SDL_Event mouseUp(int x, int y, Uint32 which = 0) { return mouseButton(SDL_MOUSEBUTTONUP, x, y, SDL_BUTTON_LEFT, which); }
SDL_Event mouseMove(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
// x and y are fractions of the window, not pixels: 0.25 of a 400 wide window is 100, in the left
// box, and 0.75 is 300, in the right.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = kScreen) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
SDL_Event key(SDL_Scancode code, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat;
  return e;
}
// For SDL_WINDOWEVENT_SIZE_CHANGED d1 and d2 are the new width and height; the focus events leave
// them 0.
SDL_Event window(SDL_WindowEventID what, int d1 = 0, int d2 = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  e.window.data1 = d1;
  e.window.data2 = d2;
  return e;
}
SDL_Event plain(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// A stage with two named boxes side by side, logging what reaches it as "type target id", keys as
// "keyDown back|home", lifecycle as its type, a resize with the new size, and a quit request as "quit".
struct InputRig {
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(kStageW, kStageH);
  SdlInput input;
  std::vector<std::string> log;

  // The listeners capture this, so a copied rig's stage would go on logging into the original.
  explicit InputRig(Stage::InputMode mode, int windowW = kStageW, int windowH = kStageH) {
    stage->setName("stage");
    stage->setInputMode(mode);
    input.setWindowSize(windowW, windowH);
    addBox("left", 0);
    addBox("right", kStageW / 2);
    for (const char* type : {PointerEvent::MOUSE_DOWN, PointerEvent::MOUSE_MOVE, PointerEvent::MOUSE_UP,
                             PointerEvent::CLICK, PointerEvent::TOUCH_BEGIN, PointerEvent::TOUCH_MOVE,
                             PointerEvent::TOUCH_END, PointerEvent::TOUCH_TAP}) {
      // Pointer events aimed at a box bubble up to the stage, and target() still names the box
      // that was hit.
      stage->addEventListener(type, [this](Event& e) {
        auto& p = static_cast<PointerEvent&>(e);
        // The id is 0 for mouse events and counts from 1 for touches, so "touchBegin right 2" is a
        // second finger landing on the right box.
        log.push_back(p.type() + " " + dynamic_cast<DisplayObject*>(p.target())->name() + " " +
                      std::to_string(p.touchPointID));
      });
    }
    stage->addEventListener(KeyEvent::KEY_DOWN, [this](Event& e) {
      log.push_back(std::string("keyDown ") + (static_cast<KeyEvent&>(e).key == KeyEvent::Key::Back ? "back" : "home"));
    });
    for (const char* type : {Event::ACTIVATE, Event::DEACTIVATE})
      stage->addEventListener(type, [this](Event& e) { log.push_back(e.type()); });
    // The size is read back from the stage, so the entry shows that it had already changed when
    // the event went out.
    stage->addEventListener(Event::RESIZE, [this](Event&) {
      log.push_back("resize " + std::to_string(stage->stageWidth()) + "x" + std::to_string(stage->stageHeight()));
    });
  }

  // Each box is half the stage wide and as high as the stage: left covers x 0 to 200 and right 200
  // to 400, so x alone tells which is hit.
  void addBox(const std::string& name, double x) {
    auto box = std::make_shared<DisplayContainer>();
    box->setName(name);
    box->setPosition(x, 0);
    box->graphics().beginFill(0x3366cc);
    box->graphics().drawRect(0, 0, kStageW / 2, kStageH);
    box->graphics().endFill();
    stage->addChild(box);
  }

  // Returns the whole log so far, not just what these events added. A false from translate is
  // logged as quit and feeding goes on, which is why two quit requests give two entries.
  std::vector<std::string> feed(const std::vector<SDL_Event>& events) {
    for (const SDL_Event& e : events)
      if (!input.translate(e, *stage)) log.push_back("quit");
    return log;
  }
};

struct Case {
  const char* name;
  Stage::InputMode mode;
  std::vector<SDL_Event> events;
  std::vector<std::string> expected;
  int windowW = kStageW, windowH = kStageH;
};

using Log = std::vector<std::string>;
constexpr auto kMouse = Stage::InputMode::Mouse;
constexpr auto kTouch = Stage::InputMode::Touch;

}  // namespace

TEST(SdlInput, TranslatesPlatformEventsIntoStageInput) {
  // In the scaling case the window is 800x600 over a 400x300 stage, so window x 500 becomes 250,
  // in the right box, and 300 becomes 150, in the left. In the touch-mode mouse case the press is
  // on the left box and the release on the right, so neither touchTap nor click follows. Focus
  // loss and going to the background share one active state, so three in a row give one
  // deactivate. A size with width 0 causes no resize.
  const std::vector<Case> cases = {
      {"a mouse click reaches the box under it; other buttons do nothing", kMouse,
       {mouseButton(SDL_MOUSEBUTTONDOWN, 300, 100, SDL_BUTTON_RIGHT), mouseDown(300, 100), mouseUp(300, 100)},
       {"mouseDown right 0", "mouseUp right 0", "click right 0"}},
      {"window coordinates scale to the stage", kMouse,
       {mouseMove(500, 100), mouseDown(300, 100), mouseUp(300, 100)},
       {"mouseMove right 0", "mouseDown left 0", "mouseUp left 0", "click left 0"}, 2 * kStageW, 2 * kStageH},
      {"two fingers give two touch ids; the first also acts as the mouse", kTouch,
       {finger(SDL_FINGERDOWN, 1000, 0.25f, 0.5f), finger(SDL_FINGERDOWN, 77, 0.75f, 0.5f),
        finger(SDL_FINGERMOTION, 77, 0.8f, 0.5f), finger(SDL_FINGERUP, 1000, 0.25f, 0.5f),
        finger(SDL_FINGERUP, 77, 0.8f, 0.5f)},
       {"touchBegin left 1", "mouseDown left 0", "touchBegin right 2", "touchMove right 2", "touchEnd left 1",
        "mouseUp left 0", "touchTap left 1", "click left 0", "touchEnd right 2", "touchTap right 2"}},
      {"a lifted finger's id is reused by the next finger down", kTouch,
       {finger(SDL_FINGERDOWN, 1, 0.25f, 0.5f), finger(SDL_FINGERDOWN, 2, 0.75f, 0.5f),
        finger(SDL_FINGERUP, 1, 0.25f, 0.5f), finger(SDL_FINGERDOWN, 3, 0.75f, 0.5f)},
       {"touchBegin left 1", "mouseDown left 0", "touchBegin right 2", "touchEnd left 1", "mouseUp left 0",
        "touchTap left 1", "click left 0", "touchBegin right 1"}},
      {"mouse events made from touches and touches made from the mouse are dropped", kTouch,
       {finger(SDL_FINGERDOWN, 9, 0.25f, 0.5f), mouseDown(100, 150, SDL_TOUCH_MOUSEID),
        mouseMove(110, 150, SDL_TOUCH_MOUSEID), finger(SDL_FINGERUP, 9, 0.25f, 0.5f),
        mouseUp(100, 150, SDL_TOUCH_MOUSEID), finger(SDL_FINGERDOWN, 0, 0.75f, 0.5f, SDL_MOUSE_TOUCHID)},
       {"touchBegin left 1", "mouseDown left 0", "touchEnd left 1", "mouseUp left 0", "touchTap left 1",
        "click left 0"}},
      {"in touch mode the mouse is a finger: no hover, moves while pressed", kTouch,
       {mouseMove(100, 100), mouseDown(100, 100), mouseMove(300, 100), mouseUp(300, 100), mouseMove(100, 100)},
       {"touchBegin left 1", "mouseDown left 0", "touchMove right 1", "mouseMove right 0", "touchEnd right 1",
        "mouseUp right 0"}},
      {"moves and lifts of unknown fingers are ignored", kTouch,
       {finger(SDL_FINGERMOTION, 4, 0.5f, 0.5f), finger(SDL_FINGERUP, 4, 0.5f, 0.5f)},
       {}},
      {"Escape and AC Back are the back key, Home the home key; repeats ignored", kMouse,
       {key(SDL_SCANCODE_ESCAPE), key(SDL_SCANCODE_ESCAPE, true), key(SDL_SCANCODE_AC_BACK), key(SDL_SCANCODE_HOME),
        key(SDL_SCANCODE_A)},
       {"keyDown back", "keyDown back", "keyDown home"}},
      {"each activation change is told once", kMouse,
       {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_FOCUS_LOST), plain(SDL_APP_WILLENTERBACKGROUND),
        plain(SDL_APP_DIDENTERFOREGROUND), window(SDL_WINDOWEVENT_FOCUS_GAINED), window(SDL_WINDOWEVENT_FOCUS_LOST)},
       {"deactivate", "activate", "deactivate"}},
      {"a size change resizes the stage once", kMouse,
       {window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 500), window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 500),
        window(SDL_WINDOWEVENT_SIZE_CHANGED, 0, 500)},
       {"resize 800x500"}},
      {"quit requests end the loop", kMouse, {plain(SDL_QUIT), plain(SDL_APP_TERMINATING)}, {"quit", "quit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputRig rig(c.mode, c.windowW, c.windowH);
    EXPECT_EQ(rig.feed(c.events), c.expected);
  }
}

// After a size change the stage takes the window's size instead of being scaled to it. The window
// starts at twice the stage, so a leftover scale would show: x 350 would become 175, in the left
// box.
TEST(SdlInput, AfterAResizePointsMapOneToOneAndBoxesKeepTheirPlaces) {
  InputRig rig(kMouse, 2 * kStageW, 2 * kStageH);
  rig.feed({window(SDL_WINDOWEVENT_SIZE_CHANGED, 600, 300)});
  EXPECT_EQ(rig.stage->stageWidth(), 600);
  EXPECT_EQ(rig.stage->stageHeight(), 300);
  // Drops the resize entry, which feed would otherwise return ahead of the click's.
  rig.log.clear();
  // Stage x 350 is in the right box (200..400); before the resize it would have been window x 700.
  EXPECT_EQ(rig.feed({mouseDown(350, 10), mouseUp(350, 10)}),
            (Log{"mouseDown right 0", "mouseUp right 0", "click right 0"}));
}
