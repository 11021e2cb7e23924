/*
 * Ties symbol names in the start-up and map art to C++ classes, so that the registry can build the
 * right class for each symbol.
 */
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

void registerStartClasses() {
  auto& registry = rt::ClassRegistry::instance();
  // The string is the lookup key and is independent of the C++ name, so renaming a class must
  // leave its string as the art has it.
  registry.addOnce<LaunchScreen>("LaunchScreen");
  registry.addOnce<Loading>("Loading");
  registry.addOnce<QuillmereLoading2_5>("QuillmereLoading2_5");
  registry.addOnce<LoadingPage>("LoadingPage");
  registry.addOnce<MapView>("MapView");
  registry.addOnce<BilingualArt>("BilingualArt");
  registry.addOnce<BilingualDayArt>("BilingualDayArt");
  registry.addOnce<BilingualHintText>("BilingualHintText");
  registry.addOnce<PassiveDecor>("PassiveDecor");
}
