/*
 * Holds one step's display children in a map by name and does the step's common work on them.
 * retrieveView fills the map, and ref, clip, savePos, hideObjs and saved look names up in it, so a
 * child must be retrieved before the others can find it.
 */
#include "abc_food/subgames/cakes/CakeStepBase.h"

#include "log.h"

CakeStepBase::CakeStepBase(std::shared_ptr<rt::MovieClip> view) : view(std::move(view)) {}

CakeStepBase::~CakeStepBase() = default;

void CakeStepBase::destroy() {
  isDestroyed = true;
  refs.clear();
}

void CakeStepBase::retrieveView(std::initializer_list<const char*> names) {
  if (!view) return;
  // A child that isn't found is stored as null, so later lookups treat it like a name that was
  // never retrieved.
  for (const char* name : names) refs[name] = view->child(name);
}

std::shared_ptr<rt::DisplayObject> CakeStepBase::ref(const std::string& name) const {
  auto found = refs.find(name);
  return found == refs.end() ? nullptr : found->second;
}

std::shared_ptr<rt::MovieClip> CakeStepBase::clip(const std::string& name) const {
  return std::dynamic_pointer_cast<rt::MovieClip>(ref(name));
}

void CakeStepBase::savePos(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (auto o = ref(name)) posInfo[name] = posOf(*o);
  }
}

void CakeStepBase::hideObjs(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (auto o = ref(name)) o->setVisible(false);
  }
}

void CakeStepBase::setProps(rt::DisplayObject* object, const nlohmann::json& values) {
  ::setProps(object, values, demangledName(typeid(*this)));
}

PosInfo CakeStepBase::saved(const std::string& name) const {
  auto found = posInfo.find(name);
  if (found != posInfo.end()) return found->second;
  auto o = ref(name);
  // Without a record or a child the caller gets a default PosInfo, not an error.
  return o ? posOf(*o) : PosInfo{};
}

void CakeStepBase::taskComplete() { dispatchEvent(rt::Event(rt::Event::COMPLETE)); }

void CakeStepBase::fadeOutComplete() { dispatchEvent(rt::Event(FADE_OUT)); }
