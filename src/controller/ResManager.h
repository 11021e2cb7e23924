#pragma once
#include <string>

#include "runtime/assets/PackageLoader.h"
#include "runtime/events/EventDispatcher.h"

// Loads one asset package at a time (rt::PackageLoader) and announces it on this single instance: "file_loaded"
// (ResEvent::FILE_LOADED) with the package's root display object, or "file_error" (ResEvent::FILE_ERROR) with
// the reason, which also goes to the debug log as "Error: " + reason. Both arrive between frames, never
// inside loadFile. A newer loadFile replaces the load before it: the replaced one delivers to no one.
// The package's symbols join the class registry, so code can create them by name afterwards.
// Callers register right after loadFile and unregister on the first event they receive.
class ResManager : public rt::EventDispatcher {
 public:
  static ResManager& getInstance();

  void loadFile(const std::string& path);
  // True from loadFile until its event has been sent.
  bool loading() const { return loading_; }

 private:
  void onLoaded(const rt::PackageResult& result);
  void fail(const std::string& reason);

  rt::PackageLoader::Handle pending_;
  std::string path_;
  bool loading_ = false;
};
