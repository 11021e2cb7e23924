/*
 * Finds the object under a stage point and turns pointer input into events sent to it. hitTarget
 * walks the tree from front to back with search, which obeys the mouse flags; drawnAt is a second
 * walk that ignores them and serves masks. pressed_ carries each press from pointerDown to
 * pointerUp, which compares the two targets to decide on a tap or click. Presses hold their target
 * weakly, so a pressed object can still be destroyed.
 */
#include "runtime/display/Stage.h"

#include "runtime/display/TextField.h"

namespace rt {

bool isInteractive(const DisplayObject& o) {
  return dynamic_cast<const DisplayContainer*>(&o) != nullptr || dynamic_cast<const TextField*>(&o) != nullptr;
}

namespace {

// Result of a hit search in one subtree: nothing, drawn content without a target of its own (its
// nearest mouse-enabled container takes it), or a target.
struct Hit {
  enum Kind { None, Content, Target } kind = None;
  DisplayObject* target = nullptr;
};

// Is the point inside o's mask and scroll rectangle (when it has them)?
bool passesClips(const DisplayObject& o, Point global) {
  if (auto& sr = o.scrollRect()) {
    Point local = o.globalToLocal(global);
    // The local space is already offset by the scroll origin.
    if (!sr->contains(local.x, local.y)) return false;
  }
  // This leads back into drawnAt, so a mask's own scroll rectangle and mask count as well.
  if (auto& m = o.mask()) {
    if (!hitsDrawnContent(*m, global)) return false;
  }
  return true;
}

bool contentHit(const DisplayObject& o, Point global, bool shapeFlag) {
  Matrix m = o.concatenatedMatrix();
  // A matrix that cannot be inverted, such as one with a scale of 0, offers no way to bring the
  // point into local space, so nothing is hit.
  if (!m.invertible()) return false;
  return o.hitContent(m.inverted().apply(global), shapeFlag);
}

// The topmost hit below o, children top to bottom, then o's own drawing.
Hit search(DisplayObject& o, Point global) {
  // A mask is not a hit in its own right; it only limits the object that uses it, through
  // passesClips.
  if (!o.visible() || o.isMask() || !passesClips(o, global)) return {};
  auto* c = dynamic_cast<DisplayContainer*>(&o);
  if (!c) {
    if (!contentHit(o, global, true)) return {};
    if (!isInteractive(o)) return {Hit::Content};
    // A text field with the mouse disabled yields no hit, so the search goes on to whatever lies
    // behind it, whereas a shape's content stops the search and goes to its container.
    return o.mouseEnabled() ? Hit{Hit::Target, &o} : Hit{};
  }
  if (!c->mouseEnabled() && !c->mouseChildren()) return {};  // transparent to input, like an overlay
  auto kids = c->children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    Hit h = search(**it, global);
    if (h.kind == Hit::None) continue;
    // mouseEnabled needs no test here: with mouseChildren off it must be on, or the container
    // would have been passed over above.
    if (!c->mouseChildren()) return {Hit::Target, c};
    if (h.kind == Hit::Target) return h;
    // The frontmost child with a hit settles the matter. Content without a target climbs until an
    // enabled container takes it.
    return c->mouseEnabled() ? Hit{Hit::Target, c} : Hit{Hit::Content};
  }
  if (contentHit(o, global, true)) return c->mouseEnabled() ? Hit{Hit::Target, c} : Hit{Hit::Content};
  return {};
}

// Drawn content anywhere in o's subtree, ignoring input flags.
bool drawnAt(const DisplayObject& o, Point global, bool topLevel) {
  // Visibility is ignored for the starting object only, so an invisible mask still clips; hidden
  // descendants do not count.
  if (!o.visible() && !topLevel) return false;
  if (!passesClips(o, global)) return false;
  if (contentHit(o, global, true)) return true;
  if (auto c = dynamic_cast<const DisplayContainer*>(&o)) {
    for (auto& k : c->children()) {
      if (!k->isMask() && drawnAt(*k, global, false)) return true;
    }
  }
  return false;
}

}  // namespace

bool hitsDrawnContent(const DisplayObject& o, Point global) { return drawnAt(o, global, true); }

Stage::Stage(int width, int height) : width_(width), height_(height) {}

void Stage::resize(int width, int height) {
  width_ = width;
  height_ = height;
  touchScene();
  Event e(Event::RESIZE);
  dispatchEvent(e);
}

std::shared_ptr<DisplayObject> Stage::hitTarget(double x, double y) {
  Hit h;
  auto kids = children();
  // The stage's children are searched directly. Content that no enabled container claimed ends the
  // loop too and falls through to the stage.
  for (auto it = kids.rbegin(); it != kids.rend() && h.kind == Hit::None; ++it) h = search(**it, {x, y});
  if (h.kind == Hit::Target && h.target) {
    if (auto p = std::static_pointer_cast<DisplayObject>(h.target->weak_from_this().lock())) return p;
  }
  return std::static_pointer_cast<DisplayObject>(shared_from_this());
}

void Stage::send(const std::shared_ptr<DisplayObject>& target, const char* type, double x, double y, int id,
                 bool primary) {
  PointerEvent e(type, x, y, id, primary);
  target->dispatchEvent(e);
}

void Stage::pointerDown(double x, double y, int id) {
  auto target = hitTarget(x, y);
  if (inputMode_ == InputMode::Mouse) {
    // Mouse mode keeps its single press under key 0, so a second press without a release replaces
    // the first.
    pressed_[0] = {target, true};
    send(target, PointerEvent::MOUSE_DOWN, x, y, 0, true);
    return;
  }
  if (pressed_.count(id)) pointerUp(x, y, id);  // a lost release: finish the old touch first
  // Fixed for the whole touch. If finger 1 lifts while finger 2 stays down, finger 2 does not
  // become primary, and neither does a third finger that lands meanwhile.
  bool primary = pressed_.empty();
  pressed_[id] = {target, primary};
  send(target, PointerEvent::TOUCH_BEGIN, x, y, id, primary);
  if (primary) send(target, PointerEvent::MOUSE_DOWN, x, y, 0, true);
}

void Stage::pointerMove(double x, double y, int id) {
  auto target = hitTarget(x, y);
  if (inputMode_ == InputMode::Mouse) {
    send(target, PointerEvent::MOUSE_MOVE, x, y, 0, true);
    return;
  }
  auto it = pressed_.find(id);
  if (it == pressed_.end()) return;  // touches move only while down
  // Copied out because a listener of the first event may end the touch and invalidate the
  // iterator.
  bool primary = it->second.primary;
  send(target, PointerEvent::TOUCH_MOVE, x, y, id, primary);
  if (primary) send(target, PointerEvent::MOUSE_MOVE, x, y, 0, true);
}

void Stage::pointerUp(double x, double y, int id) {
  auto target = hitTarget(x, y);
  int key = inputMode_ == InputMode::Mouse ? 0 : id;
  auto it = pressed_.find(key);
  if (it == pressed_.end()) return;
  // The press is copied and erased before anything is dispatched, so listeners see the pointer as
  // released and may start a new press.
  Press press = it->second;
  pressed_.erase(it);
  // A target destroyed since the press locks to null, which never equals the object found now, so
  // no tap or click follows.
  bool sameObject = press.target.lock().get() == target.get();
  if (inputMode_ == InputMode::Mouse) {
    send(target, PointerEvent::MOUSE_UP, x, y, 0, true);
    if (sameObject) send(target, PointerEvent::CLICK, x, y, 0, true);
    return;
  }
  send(target, PointerEvent::TOUCH_END, x, y, id, press.primary);
  if (press.primary) send(target, PointerEvent::MOUSE_UP, x, y, 0, true);
  if (sameObject) {
    send(target, PointerEvent::TOUCH_TAP, x, y, id, press.primary);
    if (press.primary) send(target, PointerEvent::CLICK, x, y, 0, true);
  }
}

void Stage::keyDown(KeyEvent::Key key) {
  KeyEvent e(KeyEvent::KEY_DOWN, key);
  dispatchEvent(e);
}

void Stage::activate() {
  // Set before the dispatch, so listeners that ask active() see the new state.
  active_ = true;
  Event e(Event::ACTIVATE);
  dispatchEvent(e);
}

void Stage::deactivate() {
  active_ = false;
  Event e(Event::DEACTIVATE);
  dispatchEvent(e);
}

}  // namespace rt
