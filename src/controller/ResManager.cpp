/*
 * Turns a package load into a single event: loadFile() starts it, and onLoaded() sends either the
 * root object or, through fail(), the reason.
 */
#include "controller/ResManager.h"

#include <memory>

#include "events/ResEvent.h"
#include "log.h"

ResManager& ResManager::getInstance() {
  static auto instance = std::make_shared<ResManager>();
  return *instance;
}

void ResManager::loadFile(const std::string& path) {
  pending_.cancel();
  path_ = path;
  loading_ = true;
  pending_ = rt::PackageLoader::load(path, rt::slot(&ResManager::onLoaded, this));
}

void ResManager::onLoaded(const rt::PackageResult& result) {
  // Cleared before the event goes out, so a listener may start the next load from its handler
  // without having loading() reset afterwards.
  loading_ = false;
  if (!result.ok()) {
    fail(result.error);
    return;
  }
  auto root = result.package->root();
  if (!root) {
    fail("package " + path_ + " has no root clip");
    return;
  }
  dispatchEvent(ResEvent(ResEvent::FILE_LOADED, std::move(root)));
}

void ResManager::fail(const std::string& reason) {
  logWarning(*this, "Error: " + reason);
  ResEvent event(ResEvent::FILE_ERROR, nullptr);
  event.error = reason;
  dispatchEvent(event);
}
