/*
 * Picks the catalogue's language from the system and the game frame from the app's own setting, so
 * the two can differ.
 */
#include "media/MovieLanguage.h"

#include <algorithm>
#include <cctype>

#include "runtime/system/System.h"
#include "vo/GameData.h"

bool MovieLanguage::chinese() {
  std::string lang = rt::System::language();
  // Lower case lets "ZH-CN" match as well; tolower needs the unsigned char for bytes above 127.
  std::transform(lang.begin(), lang.end(), lang.begin(), [](unsigned char c) { return std::tolower(c); });
  return lang.find("zh") != std::string::npos;
}

int MovieLanguage::gameFrame() { return GameData::lang == GameData::LANG_ZH ? 2 : 1; }
