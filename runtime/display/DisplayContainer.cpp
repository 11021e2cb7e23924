/*
 * Keeps an ordered list of children and the raw parent pointer each of them holds, and fires the
 * events that go with every change. Insertion ends in attach() and removal in detachAt(); both
 * dispatch synchronously, so handlers can rearrange the tree in mid-operation and state is checked
 * again after each dispatch. Adding links the child before its events, while removing fires them
 * first, so in both cases handlers see the child in place.
 */
#include "runtime/display/DisplayContainer.h"

#include <algorithm>

#include "runtime/assets/AssetMisses.h"
#include "runtime/display/Stage.h"
#include "runtime/log/Log.h"

namespace rt {

void dispatchStageChange(DisplayObject& o, bool added) {
  // Holds a reference for the whole call, since a handler may drop the last one elsewhere.
  auto keep = o.weak_from_this().lock();
  // On adding, the internal hook runs before handlers; on removal it runs after them, so handlers
  // still find the state the hook tears down.
  if (added) o.onAddedToStageInternal();
  Event e(added ? Event::ADDED_TO_STAGE : Event::REMOVED_FROM_STAGE);
  o.dispatchEvent(e);
  if (!added) o.onRemovedFromStageInternal();
  if (auto c = dynamic_cast<DisplayContainer*>(&o)) {
    auto kids = c->children();  // a handler may change the list
    for (auto& k : kids) {
      // A child that a handler has moved out of this container is skipped.
      if (k->parent() == c) dispatchStageChange(*k, added);
    }
  }
}

DisplayContainer::DisplayContainer() = default;

DisplayContainer::~DisplayContainer() {
  // Children may outlive the container through other shared pointers, and their raw parent pointer
  // would then dangle. No removal events are sent here.
  for (auto& c : children_) c->parent_ = nullptr;
}

Graphics& DisplayContainer::graphics() {
  if (!graphics_) {
    graphics_ = std::make_unique<Graphics>();
    // Each drawing command then bumps this object's content version and the scene version.
    // Capturing `this` works because the container owns the Graphics.
    graphics_->onChange = [this] { invalidateContent(); };
  }
  return *graphics_;
}

Rect DisplayContainer::contentBounds() const { return graphics_ ? graphics_->bounds() : Rect{}; }

bool DisplayContainer::hitContent(Point local, bool shapeFlag) const {
  if (!graphics_) return false;
  return shapeFlag ? graphics_->hitTest(local) : graphics_->bounds().contains(local.x, local.y);
}

DisplayObjectPtr DisplayContainer::addChild(DisplayObjectPtr child) {
  return addChildAt(std::move(child), numChildren() - (child && child->parent_ == this ? 1 : 0));
}

DisplayObjectPtr DisplayContainer::addChildAt(DisplayObjectPtr child, int index) {
  if (!child) {
    logWarning("DisplayContainer", "addChildAt: null child ignored");
    return nullptr;
  }
  // A cycle would make upward walks such as stage() and contains() loop forever.
  if (child.get() == this || (dynamic_cast<DisplayContainer*>(child.get()) &&
                              static_cast<DisplayContainer*>(child.get())->contains(this))) {
    logWarning("DisplayContainer", "addChildAt: a container cannot hold itself or its ancestor");
    return nullptr;
  }
  if (child->parent_ == this) {
    // Already a child here: only the order changes, and no events are dispatched.
    setChildIndex(child.get(), index);
    return child;
  }
  if (child->parent_) child->parent_->removeChild(child.get());
  // Clamped after the removal, because its handlers may have changed this list.
  index = std::clamp(index, 0, numChildren());
  attach(child, index);
  return child;
}

void DisplayContainer::attach(const DisplayObjectPtr& child, int index) {
  children_.insert(children_.begin() + index, child);
  child->parent_ = this;
  touchScene();
  Event added(Event::ADDED, true);
  child->dispatchEvent(added);
  // Checked again because an ADDED handler may have moved the child or taken this container off
  // the stage.
  if (child->parent_ == this && stage()) dispatchStageChange(*child, true);
}

DisplayObjectPtr DisplayContainer::detachAt(int index) {
  // This copy keeps the child alive past the erase, and the index is not used again once handlers
  // have run.
  DisplayObjectPtr child = children_[index];
  Event removed(Event::REMOVED, true);
  child->dispatchEvent(removed);
  if (stage() && child->parent_ == this) dispatchStageChange(*child, false);
  // Handlers may have moved it meanwhile; remove it only where it still is.
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end() && child->parent_ == this) {
    children_.erase(it);
    child->parent_ = nullptr;
  }
  touchScene();
  return child;
}

DisplayObjectPtr DisplayContainer::removeChild(const DisplayObjectPtr& child) { return removeChild(child.get()); }

DisplayObjectPtr DisplayContainer::removeChild(DisplayObject* child) {
  int i = getChildIndex(child);
  if (i < 0) return nullptr;
  return detachAt(i);
}

DisplayObjectPtr DisplayContainer::removeChildAt(int index) {
  if (index < 0 || index >= numChildren()) {
    logWarning("DisplayContainer", "removeChildAt(", index, "): index out of range");
    return nullptr;
  }
  return detachAt(index);
}

// Works from the top down, so no remaining child has to shift, and reads the count afresh each
// round because handlers may change it.
void DisplayContainer::removeChildren() {
  while (numChildren() > 0) removeChildAt(numChildren() - 1);
}

DisplayObjectPtr DisplayContainer::getChildAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[index];
}

// With duplicate names the lowest child wins.
DisplayObjectPtr DisplayContainer::getChildByName(std::string_view name) const {
  for (auto& c : children_) {
    if (c->name() == name) return c;
  }
  return nullptr;
}

DisplayObjectPtr DisplayContainer::child(std::string_view name) const {
  auto c = getChildByName(name);
  if (!c) AssetMisses::report(AssetMisses::Kind::Child, std::string(name), className() + " \"" + this->name() + "\"");
  return c;
}

int DisplayContainer::getChildIndex(const DisplayObject* child) const {
  for (int i = 0; i < numChildren(); ++i) {
    if (children_[i].get() == child) return i;
  }
  return -1;
}

bool DisplayContainer::setChildIndex(const DisplayObject* child, int index) {
  int from = getChildIndex(child);
  if (from < 0) return false;
  // The index is the final position, counted after the child is taken out: in [A, B, C], moving A
  // to 2 leaves [B, C], then gives [B, C, A].
  index = std::clamp(index, 0, numChildren() - 1);
  if (from == index) return true;
  auto keep = children_[from];
  children_.erase(children_.begin() + from);
  children_.insert(children_.begin() + index, keep);
  touchScene();
  return true;
}

void DisplayContainer::swapChildren(const DisplayObject* a, const DisplayObject* b) {
  int ia = getChildIndex(a), ib = getChildIndex(b);
  if (ia < 0 || ib < 0) return;
  std::swap(children_[ia], children_[ib]);
  touchScene();
}

// Walks up from `o`, so the cost is its depth and not the size of this subtree; null gives false.
bool DisplayContainer::contains(const DisplayObject* o) const {
  for (const DisplayObject* p = o; p; p = p->parent()) {
    if (p == this) return true;
  }
  return false;
}

}  // namespace rt
