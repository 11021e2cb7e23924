#pragma once

// Registers the code classes that the start-up and map art link to (LaunchScreen, Loading,
// QuillmereLoading2_5, LoadingPage, MapView and the language clips BilingualArt, BilingualDayArt,
// BilingualHintText, PassiveDecor) with rt::ClassRegistry. Call it before the main package's symbols are
// built; a class that is registered already is left as it is.
void registerStartClasses();
