#pragma once
#include <memory>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Graphics.h"

namespace rt {

// A display object with ordered children (index 0 at the bottom) and, like a sprite, optional own drawing
// beneath them. Adding a child that has a parent moves it. Added/removed and added/removed-to/from-stage
// events are dispatched synchronously (to the child and, for the stage events, to each of its descendants).
// Out-of-range indexes and null children are ignored and reported (they return null / false).
class DisplayContainer : public DisplayObject {
 public:
  DisplayContainer();
  ~DisplayContainer() override;

  DisplayObjectPtr addChild(DisplayObjectPtr child);
  DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
  DisplayObjectPtr removeChild(const DisplayObjectPtr& child);
  DisplayObjectPtr removeChild(DisplayObject* child);
  DisplayObjectPtr removeChildAt(int index);
  void removeChildren();
  DisplayObjectPtr getChildAt(int index) const;
  DisplayObjectPtr getChildByName(std::string_view name) const;
  template <class T>
  std::shared_ptr<T> getChild(std::string_view name) const {
    return std::dynamic_pointer_cast<T>(getChildByName(name));
  }
  // The named child that the art must have: null and an asset miss when it is not there.
  DisplayObjectPtr child(std::string_view name) const;
  template <class T>
  std::shared_ptr<T> child(std::string_view name) const {
    auto c = std::dynamic_pointer_cast<T>(child(name));
    return c;
  }
  int getChildIndex(const DisplayObject* child) const;  // -1 when not a child
  bool setChildIndex(const DisplayObject* child, int index);
  void swapChildren(const DisplayObject* a, const DisplayObject* b);
  bool contains(const DisplayObject* o) const;  // self or a descendant
  int numChildren() const { return static_cast<int>(children_.size()); }
  const std::vector<DisplayObjectPtr>& children() const { return children_; }

  bool mouseChildren() const { return mouseChildren_; }
  void setMouseChildren(bool v) { mouseChildren_ = v; }

  // Own vector drawing, beneath the children (created on first use).
  Graphics& graphics();
  const Graphics* graphicsIfAny() const { return graphics_.get(); }

  Rect contentBounds() const override;
  bool hitContent(Point local, bool shapeFlag) const override;

 private:
  void attach(const DisplayObjectPtr& child, int index);
  DisplayObjectPtr detachAt(int index);
  std::vector<DisplayObjectPtr> children_;
  bool mouseChildren_ = true;
  std::unique_ptr<Graphics> graphics_;
};

using DisplayContainerPtr = std::shared_ptr<DisplayContainer>;

// Dispatches ADDED_TO_STAGE / REMOVED_FROM_STAGE to `o` and every descendant, parents first.
void dispatchStageChange(DisplayObject& o, bool added);

}  // namespace rt
