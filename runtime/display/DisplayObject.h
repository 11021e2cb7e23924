#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/Geometry.h"
#include "runtime/events/EventDispatcher.h"

namespace rt {

class DisplayContainer;
class Stage;

// Multipliers and offsets applied to each channel (offsets in 0..255 units), as colour = c * mul + off.
struct ColorTransform {
  double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
  double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;
  bool isIdentity() const {
    return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
           redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
  }
  bool hasOffsets() const { return redOffset != 0 || greenOffset != 0 || blueOffset != 0 || alphaOffset != 0; }
  // A tint: every colour channel becomes `rgb` with strength `amount` (0..1).
  static ColorTransform tint(uint32_t rgb, double amount);
  ColorTransform concat(const ColorTransform& inner) const;  // this applied after inner
  bool operator==(const ColorTransform&) const = default;
};

enum class BlendMode { Normal, Layer, Erase };

struct Filter {
  enum class Kind { Blur, Glow };
  Kind kind = Kind::Blur;
  double blurX = 4, blurY = 4;
  uint32_t color = 0xff0000;  // glow colour (RGB)
  double alpha = 1;           // glow alpha
  double strength = 2;        // glow strength
  bool inner = false;
  bool knockout = false;
  static Filter blur(double bx, double by) { return {Kind::Blur, bx, by}; }
  static Filter glow(uint32_t color, double alpha, double bx, double by, double strength = 2) {
    return {Kind::Glow, bx, by, color, alpha, strength};
  }
  bool operator==(const Filter&) const = default;
};

// A node of the display tree: transform, visibility, input flags, effects, and the event path up its parents.
// Setting a transform property from code (x, y, scaleX, scaleY, rotation, alpha, visible, width, height)
// detaches it from its parent timeline's keys for good; the timeline writes them through applyTimelineKey.
class DisplayObject : public EventDispatcher {
 public:
  DisplayObject();
  ~DisplayObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }

  double x() const { return x_; }
  double y() const { return y_; }
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  double rotation() const { return rotation_; }
  double alpha() const { return alpha_; }
  bool visible() const { return visible_; }
  void setX(double v);
  void setY(double v);
  void setScaleX(double v);
  void setScaleY(double v);
  void setScale(double v) { setScaleX(v), setScaleY(v); }
  void setRotation(double degrees);  // kept in (-180, 180]
  void setAlpha(double v);
  void setVisible(bool v);
  void setPosition(double px, double py) { setX(px), setY(py); }

  // Size of the bounds in the parent's space; the setters change the scale (an empty object ignores them).
  double width() const;
  double height() const;
  void setWidth(double v);
  void setHeight(double v);

  bool mouseEnabled() const { return mouseEnabled_; }
  void setMouseEnabled(bool v) { mouseEnabled_ = v; }

  // The mask shows this object only where the mask's content is drawn; a mask is never a hit target.
  const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
  void setMask(std::shared_ptr<DisplayObject> m);
  bool isMask() const { return maskUsers_ > 0; }

  const ColorTransform& colorTransform() const { return colorTransform_; }
  void setColorTransform(const ColorTransform& ct);
  BlendMode blendMode() const { return blendMode_; }
  void setBlendMode(BlendMode m);
  const std::vector<Filter>& filters() const { return filters_; }
  void setFilters(std::vector<Filter> f);
  // In local coordinates: only this rectangle shows, and its top-left is drawn at the object's origin.
  const std::optional<Rect>& scrollRect() const { return scrollRect_; }
  void setScrollRect(std::optional<Rect> r);
  bool cacheAsBitmap() const { return cacheAsBitmap_; }
  void setCacheAsBitmap(bool v);
  // A hint to the CPU renderer: this object's content and its descendants' are rasterised while still
  // outside the screen (a little each frame), so content that slides in arrives with its rasters made.
  bool rasterAhead() const { return rasterAhead_; }
  void setRasterAhead(bool v) { rasterAhead_ = v; }

  DisplayContainer* parent() const { return parent_; }
  std::shared_ptr<DisplayContainer> parentShared() const;
  // The stage this object is on, or null.
  Stage* stage() const;
  DisplayObject* root() const;

  // Local transform (x, y, scale, rotation), and the product of transforms up to the stage (or the top).
  Matrix matrix() const;
  Matrix concatenatedMatrix() const;
  // Transform from this object's space into `space`'s (null: into the top of the tree).
  Matrix transformTo(const DisplayObject* space) const;
  Point localToGlobal(Point p) const;
  Point globalToLocal(Point p) const;
  // Bounds of this object and its descendants in targetSpace (null or self: own space).
  Rect getBounds(const DisplayObject* targetSpace) const;
  Rect boundsInParent() const;
  Rect globalBounds() const;  // in the space of the top of the tree (the stage)

  // Does the stage point hit this object: with shapeFlag its drawn content, else its bounds.
  bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;

  // Numeric property by name, for tweens and scenario expectations: x, y, scaleX, scaleY, rotation, alpha,
  // width, height, visible (0/1), and what subclasses add (currentFrame...). Unknown names give nullopt/false.
  virtual std::optional<double> getProperty(std::string_view prop) const;
  virtual bool setProperty(std::string_view prop, double value);

  // Class name for paths and dumps: the package symbol or linked class, else the C++ class.
  virtual std::string className() const;
  void setSymbolName(std::string s) { symbolName_ = std::move(s); }
  const std::string& symbolName() const { return symbolName_; }

  // --- for the engine's renderer, timeline and hit testing ---
  // Own drawn content in local space (no children), empty when the object draws nothing itself.
  virtual Rect contentBounds() const { return {}; }
  // Does the local point hit own drawn content (exactly, or its bounds without shapeFlag).
  virtual bool hitContent(Point local, bool shapeFlag) const;
  // Bumped when own drawn content changes; the renderer re-rasterises on change.
  uint64_t contentVersion() const { return contentVersion_; }
  void invalidateContent();
  // Bumped on any change of this object's look or transform, or of its subtree's.
  static uint64_t sceneVersion();
  uint64_t id() const { return id_; }

  // Timeline placement bookkeeping (set by MovieClip).
  bool timelineDriven() const { return timelineDriven_; }
  void setTimelineDriven(bool v) { timelineDriven_ = v; }
  bool transformSetByCode() const { return setByCode_; }
  // Writes a property from a timeline key; ignored once code has set a transform property.
  void applyTimelineKey(std::string_view prop, double value);

  virtual void onAddedToStageInternal() {}
  virtual void onRemovedFromStageInternal() {}

 protected:
  EventDispatcher* eventParent() const override;
  void touchScene();

 private:
  friend class DisplayContainer;
  void markByCode() { setByCode_ = true; }
  bool setRaw(std::string_view prop, double value);

  std::string name_;
  std::string symbolName_;
  double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
  bool visible_ = true;
  bool mouseEnabled_ = true;
  std::shared_ptr<DisplayObject> mask_;
  int maskUsers_ = 0;
  ColorTransform colorTransform_;
  BlendMode blendMode_ = BlendMode::Normal;
  std::vector<Filter> filters_;
  std::optional<Rect> scrollRect_;
  bool cacheAsBitmap_ = false;
  bool rasterAhead_ = false;
  DisplayContainer* parent_ = nullptr;
  uint64_t contentVersion_ = 0;
  uint64_t id_;
  bool timelineDriven_ = false;
  bool setByCode_ = false;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

// Demangled C++ class name without namespace.
std::string cppClassName(const std::type_info& t);

}  // namespace rt
