#include "ui/StartClasses.h"

#include "runtime/assets/ClassRegistry.h"
#include "ui/LaunchScreen.h"
#include "ui/Loading.h"
#include "ui/LoadingPage.h"
#include "ui/MapView.h"
#include "ui/clips/BilingualArt.h"
#include "ui/clips/BilingualDayArt.h"
#include "ui/clips/BilingualHintText.h"
#include "ui/clips/PassiveDecor.h"
#include "ui/clips/QuillmereLoading2_5.h"

namespace {

template <class T>
void addOnce(const char* name) {
  auto& registry = rt::ClassRegistry::instance();
  if (!registry.hasClass(name)) registry.add<T>(name);
}

}  // namespace

void registerStartClasses() {
  addOnce<LaunchScreen>("LaunchScreen");
  addOnce<Loading>("Loading");
  addOnce<QuillmereLoading2_5>("QuillmereLoading2_5");
  addOnce<LoadingPage>("LoadingPage");
  addOnce<MapView>("MapView");
  addOnce<BilingualArt>("BilingualArt");
  addOnce<BilingualDayArt>("BilingualDayArt");
  addOnce<BilingualHintText>("BilingualHintText");
  addOnce<PassiveDecor>("PassiveDecor");
}
