#pragma once
#include <string>

// The catalogue's language: its records' sub-record key ("zh" when the system language contains "zh",
// else "en") and the frame its bilingual clips show (2 or 1). The thumbnails' names follow the app's
// `lang` of GameData instead (gameFrame).
struct MovieLanguage {
  static bool chinese();
  static std::string key() { return chinese() ? "zh" : "en"; }
  static int frame() { return chinese() ? 2 : 1; }
  static int gameFrame();
};
