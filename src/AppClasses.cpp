#include "AppClasses.h"

#include "MainApp.h"
#include "runtime/assets/ClassRegistry.h"
#include "ui/StartClasses.h"
#include "ui/WatchVideo.h"

void registerAppClasses() {
  rt::ClassRegistry::instance().add<MainApp>("MainApp");
  registerStartClasses();
  WatchVideo::registerClass();
}
