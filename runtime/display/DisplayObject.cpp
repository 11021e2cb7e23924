/*
 * Holds the state of a display tree node and derives its matrices, bounds and hit tests from it on
 * demand, with nothing cached. Transform writes from setters, named properties and timeline keys
 * all meet in setRaw(), which bumps one scene counter shared by all objects; writes from code
 * first set a flag that shuts the timeline out. Conversions between spaces go through the top of
 * the tree by multiplying matrices along the parent pointers, and bounds recurse through children
 * with those same conversions.
 */
#include "runtime/display/DisplayObject.h"

#include <cxxabi.h>

#include <atomic>
#include <cmath>
#include <cstdlib>

#include "runtime/display/DisplayContainer.h"
#include "runtime/display/Stage.h"

namespace rt {

namespace {
std::atomic<uint64_t> gNextId{1};
uint64_t gSceneVersion = 1;
}  // namespace

// Example: 0xff0000 at 0.5 gives multipliers of 0.5 and a red offset of 127.5, so white turns into
// (255, 127.5, 127.5). Alpha is left alone.
ColorTransform ColorTransform::tint(uint32_t rgb, double amount) {
  ColorTransform ct;
  ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = 1 - amount;
  ct.redOffset = ((rgb >> 16) & 255) * amount;
  ct.greenOffset = ((rgb >> 8) & 255) * amount;
  ct.blueOffset = (rgb & 255) * amount;
  return ct;
}

ColorTransform ColorTransform::concat(const ColorTransform& in) const {
  ColorTransform r;
  r.redMultiplier = redMultiplier * in.redMultiplier;
  r.greenMultiplier = greenMultiplier * in.greenMultiplier;
  r.blueMultiplier = blueMultiplier * in.blueMultiplier;
  r.alphaMultiplier = alphaMultiplier * in.alphaMultiplier;
  // The inner offset passes through the outer multiplier: outer 0.5 and +10 over inner +20 gives
  // 10 + 0.5 * 20 = 20.
  r.redOffset = redOffset + redMultiplier * in.redOffset;
  r.greenOffset = greenOffset + greenMultiplier * in.greenOffset;
  r.blueOffset = blueOffset + blueMultiplier * in.blueOffset;
  r.alphaOffset = alphaOffset + alphaMultiplier * in.alphaOffset;
  return r;
}

DisplayObject::DisplayObject() : id_(gNextId++) {}

DisplayObject::~DisplayObject() {
  // Gives back this object's use of the mask, so that isMask() turns false once no user is left.
  if (mask_) mask_->maskUsers_--;
}

uint64_t DisplayObject::sceneVersion() { return gSceneVersion; }
void DisplayObject::touchScene() { ++gSceneVersion; }
void DisplayObject::invalidateContent() {
  ++contentVersion_;
  touchScene();
}

// The mark comes before the write and does not depend on it: even a NaN, which changes nothing,
// detaches the object from its timeline keys.
void DisplayObject::setX(double v) { markByCode(), setRaw("x", v); }
void DisplayObject::setY(double v) { markByCode(), setRaw("y", v); }
void DisplayObject::setScaleX(double v) { markByCode(), setRaw("scaleX", v); }
void DisplayObject::setScaleY(double v) { markByCode(), setRaw("scaleY", v); }
void DisplayObject::setRotation(double v) { markByCode(), setRaw("rotation", v); }
void DisplayObject::setAlpha(double v) { markByCode(), setRaw("alpha", v); }
void DisplayObject::setVisible(bool v) { markByCode(), setRaw("visible", v ? 1 : 0); }

// Does not compare with the old value, so writing the same number still bumps the scene version.
// An unknown name returns false and touches nothing.
bool DisplayObject::setRaw(std::string_view p, double v) {
  if (std::isnan(v)) return true;  // a NaN from a bad computation leaves the property as it was
  if (p == "x") x_ = v;
  else if (p == "y") y_ = v;
  else if (p == "scaleX") scaleX_ = v;
  else if (p == "scaleY") scaleY_ = v;
  else if (p == "rotation") {
    // Wraps into (-180, 180]: 270 becomes -90, and -180 becomes 180.
    double r = std::fmod(v, 360.0);
    if (r > 180) r -= 360;
    else if (r <= -180) r += 360;
    rotation_ = r;
  } else if (p == "alpha") alpha_ = v;
  else if (p == "visible") visible_ = v != 0;
  else return false;
  touchScene();
  return true;
}

void DisplayObject::applyTimelineKey(std::string_view prop, double value) {
  // One flag covers all properties, so setting just alpha from code also stops the keys for x or
  // rotation.
  if (setByCode_) return;
  if (prop == "frame") return;  // handled by MovieClip
  setRaw(prop, value);
}

Rect DisplayObject::boundsInParent() const {
  if (parent_) return getBounds(parent_);
  // With no parent space to convert to, the object's own matrix is applied to its own-space box.
  return matrix().apply(getBounds(this));
}

Rect DisplayObject::globalBounds() const {
  const DisplayObject* top = this;
  while (top->parent_) top = top->parent_;
  // getBounds(top) stops at the top's own space; its matrix is added here to agree with
  // concatenatedMatrix().
  return top->matrix().apply(getBounds(top));
}

double DisplayObject::width() const { return boundsInParent().width; }
double DisplayObject::height() const { return boundsInParent().height; }

void DisplayObject::setWidth(double v) {
  Rect own = getBounds(this);
  // Avoids a division by zero, and returns before setScaleX() so that the timeline keeps control
  // of an empty object.
  if (own.width <= 0) return;
  double rad = rotation_ * M_PI / 180;
  // Unrotated objects get the exact width; rotated ones scale their own-space width (the common simple rule).
  double sx = v / own.width;
  if (std::abs(std::sin(rad)) < 1e-9) sx /= std::abs(std::cos(rad));
  // Keeps a mirrored object mirrored: own width 50 and a request for 100 give scale 2, or -2 if
  // scaleX was negative. A zero scale counts as positive.
  setScaleX(std::copysign(sx, scaleX_ == 0 ? 1 : scaleX_));
}

void DisplayObject::setHeight(double v) {
  Rect own = getBounds(this);
  if (own.height <= 0) return;
  double rad = rotation_ * M_PI / 180;
  double sy = v / own.height;
  if (std::abs(std::sin(rad)) < 1e-9) sy /= std::abs(std::cos(rad));
  setScaleY(std::copysign(sy, scaleY_ == 0 ? 1 : scaleY_));
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> m) {
  if (m.get() == this) return;
  // The old mask is released while still held, before the assignment can destroy it. Setting the
  // same mask again leaves its count unchanged.
  if (mask_) mask_->maskUsers_--;
  mask_ = std::move(m);
  if (mask_) mask_->maskUsers_++;
  touchScene();
}

// The effect setters from here on bump the scene version but do not mark the object as set by
// code, so timeline keys go on applying.
void DisplayObject::setColorTransform(const ColorTransform& ct) { colorTransform_ = ct, touchScene(); }
void DisplayObject::setBlendMode(BlendMode m) { blendMode_ = m, touchScene(); }
void DisplayObject::setFilters(std::vector<Filter> f) { filters_ = std::move(f), touchScene(); }
void DisplayObject::setScrollRect(std::optional<Rect> r) { scrollRect_ = r, touchScene(); }
void DisplayObject::setCacheAsBitmap(bool v) { cacheAsBitmap_ = v, touchScene(); }

std::shared_ptr<DisplayContainer> DisplayObject::parentShared() const {
  if (!parent_) return nullptr;
  return std::static_pointer_cast<DisplayContainer>(parent_->weak_from_this().lock());
}

Stage* DisplayObject::stage() const {
  const DisplayObject* top = this;
  while (top->parent_) top = top->parent_;
  // Null when the topmost ancestor is not a Stage, that is, while the tree is detached.
  return dynamic_cast<Stage*>(const_cast<DisplayObject*>(top));
}

// The ancestor just below the stage, or the top of a detached tree; a Stage returns itself.
DisplayObject* DisplayObject::root() const {
  const DisplayObject* o = this;
  while (o->parent_ && !dynamic_cast<const Stage*>(o->parent_)) o = o->parent_;
  return const_cast<DisplayObject*>(o);
}

EventDispatcher* DisplayObject::eventParent() const { return parent_; }

Matrix DisplayObject::matrix() const {
  Matrix m = Matrix::compose(x_, y_, scaleX_, scaleY_, rotation_);
  // Applied before scale and rotation, so the rectangle's corner lands on the object's position:
  // with x 100 and a scroll x of 30 at scale 1, local 30 maps to 100.
  if (scrollRect_) m = m * Matrix::translation(-scrollRect_->x, -scrollRect_->y);
  return m;
}

Matrix DisplayObject::concatenatedMatrix() const {
  Matrix m = matrix();
  // Each parent multiplies from the left, so the innermost transform acts first. The top's own
  // matrix is included.
  for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->matrix() * m;
  return m;
}

Matrix DisplayObject::transformTo(const DisplayObject* space) const {
  // Exact identity, free of rounding and valid even when a scale is zero.
  if (space == this) return {};
  Matrix toTop = concatenatedMatrix();
  if (!space) return toTop;
  return space->concatenatedMatrix().inverted() * toTop;
}

Point DisplayObject::localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
Point DisplayObject::globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }

Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const {
  if (!targetSpace) targetSpace = this;
  Matrix toTarget = transformTo(targetSpace);
  Rect own = contentBounds();
  Rect out = own.empty() ? Rect{} : toTarget.apply(own);
  if (auto c = dynamic_cast<const DisplayContainer*>(this)) {
    for (auto& child : c->children()) {
      // Each descendant maps its content straight into the target space, which avoids boxing an
      // already enlarged box. Visibility is not considered, so hidden children count too.
      Rect r = child->getBounds(targetSpace);
      out = out.unite(r);
    }
  }
  if (scrollRect_) {
    // Clips after the children are united, so their overflow is cut as well. Under rotation the
    // clip is the bounding box of the turned rectangle.
    Rect clip = toTarget.apply(*scrollRect_);
    out = out.intersect(clip);
  }
  if (out.empty()) {
    // An empty object sits at its origin.
    Point o = toTarget.apply(Point{0, 0});
    return {o.x, o.y, 0, 0};
  }
  return out;
}

// Both modes use the bounds here; a subclass overrides this for exact shapes.
bool DisplayObject::hitContent(Point local, bool) const { return contentBounds().contains(local.x, local.y); }

bool DisplayObject::hitTestPoint(double sx, double sy, bool shapeFlag) const {
  if (!shapeFlag) return globalBounds().contains(sx, sy);
  return hitsDrawnContent(*this, Point{sx, sy});
}

std::optional<double> DisplayObject::getProperty(std::string_view p) const {
  if (p == "x") return x_;
  if (p == "y") return y_;
  if (p == "scaleX") return scaleX_;
  if (p == "scaleY") return scaleY_;
  if (p == "rotation") return rotation_;
  if (p == "alpha") return alpha_;
  if (p == "visible") return visible_ ? 1 : 0;
  if (p == "width") return width();
  if (p == "height") return height();
  if (p == "mouseEnabled") return mouseEnabled_ ? 1 : 0;
  return std::nullopt;
}

bool DisplayObject::setProperty(std::string_view p, double v) {
  // Reports true even when an empty object ignores the new size, since the name was recognised.
  if (p == "width") return setWidth(v), true;
  if (p == "height") return setHeight(v), true;
  if (p == "mouseEnabled") return setMouseEnabled(v != 0), true;
  if (p == "x" || p == "y" || p == "scaleX" || p == "scaleY" || p == "rotation" || p == "alpha" || p == "visible") {
    markByCode();
    return setRaw(p, v);
  }
  return false;
}

std::string cppClassName(const std::type_info& t) {
  int status = 0;
  char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  std::string s = status == 0 && d ? d : t.name();
  // The demangler allocates with malloc, so its result needs free(), which also accepts the null
  // of a failed call.
  std::free(d);
  auto pos = s.rfind("::");
  // "rt::MovieClip" becomes "MovieClip".
  return pos == std::string::npos ? s : s.substr(pos + 2);
}

std::string DisplayObject::className() const {
  std::string cls = cppClassName(typeid(*this));
  // A package symbol without a class of its own is known by its symbol name.
  if (!symbolName_.empty() && (cls == "MovieClip" || cls == "DisplayContainer" || cls == "Shape" ||
                               cls == "Image" || cls == "TextField" || cls == "Bitmap"))
    return symbolName_;
  return cls;
}

}  // namespace rt

namespace rt {

void PointerEvent::enterCurrentTarget(EventDispatcher* current) {
  if (auto o = dynamic_cast<DisplayObject*>(current)) {
    // Recomputed for each dispatcher the event reaches, from unchanged stage coordinates. One that
    // is not a display object leaves the previous local values.
    Point p = o->globalToLocal({stageX, stageY});
    localX = p.x;
    localY = p.y;
  }
}

}  // namespace rt
