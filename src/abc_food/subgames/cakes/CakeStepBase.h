#pragma once
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/display/MovieClip.h"
#include "runtime/events/EventDispatcher.h"
#include "subgames/Props.h"

// One step of the cake game: an event dispatcher (not a game) that owns its step clip. It sends COMPLETE
// when the child has done the step (taskComplete) and "FadeOut" when its exit animation has ended
// (fadeOutComplete). The first step starts with onStart, the others with fadeIn; steps 1 to 3 leave with
// fadeOut. Every deferred callback of a step checks `isDestroyed` and returns at once after destroy().
class CakeStepBase : public rt::EventDispatcher {
 public:
  static constexpr const char* FADE_OUT = "FadeOut";

  explicit CakeStepBase(std::shared_ptr<rt::MovieClip> view);
  ~CakeStepBase() override;

  virtual void onStart() {}
  // Sets isDestroyed and forgets every child copied by retrieveView.
  virtual void destroy();
  virtual void fadeIn() {}
  virtual void fadeOut() {}

  bool destroyed() const { return isDestroyed; }
  const std::shared_ptr<rt::MovieClip>& getView() const { return view; }

 protected:
  // Copies the step clip's children of these names into `refs` (a missing one is reported as an asset miss).
  void retrieveView(std::initializer_list<const char*> names);
  // A copied child, or null.
  std::shared_ptr<rt::DisplayObject> ref(const std::string& name) const;
  std::shared_ptr<rt::MovieClip> clip(const std::string& name) const;
  // Records x, y, scaleX, scaleY and rotation of the copied children of these names under their names.
  void savePos(std::initializer_list<const char*> names);
  void hideObjs(std::initializer_list<const char*> names);
  void setProps(rt::DisplayObject* object, const nlohmann::json& values);
  // The saved position of a child (its current one when none was saved).
  PosInfo saved(const std::string& name) const;

  void taskComplete();
  void fadeOutComplete();

  std::shared_ptr<rt::MovieClip> view;
  std::map<std::string, PosInfo> posInfo;
  std::map<std::string, std::shared_ptr<rt::DisplayObject>> refs;
  bool isDestroyed = false;
};
