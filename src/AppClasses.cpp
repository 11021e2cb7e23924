#include "AppClasses.h"

#include "MainApp.h"
#include "abc_food/subgames/SubGame.h"
#include "abc_food/subgames/eat/EatGame.h"
#include "runtime/assets/ClassRegistry.h"
#include "ui/StartClasses.h"
#include "ui/RewardPage.h"
#include "ui/SelectView.h"
#include "ui/WatchVideo.h"
#include "ui/WinPage.h"

void registerAppClasses() {
  rt::ClassRegistry::instance().add<MainApp>("MainApp");
  registerStartClasses();
  WatchVideo::registerClass();
  WinPage::registerClass();
  RewardPage::registerClass();
  SelectView::registerClasses();
  // The games, by the class names of their catalogue entries.
  SubGame::define<EatGame>("EatGame");
}
