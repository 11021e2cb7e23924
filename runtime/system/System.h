#pragma once
#include <functional>
#include <string>
#include <vector>

#include "runtime/events/Object.h"
#include "runtime/events/Slot.h"
#include "runtime/system/PhotoAlbum.h"

namespace rt {

class BitmapData;

// What the app asks of the system it runs on: language, OS and device texts, a confirmation dialog,
// the browser, the photo album and quitting. Main thread only.
class System {
 public:
  // The user's language in "zh-CN" form: the --lang setting when given, else the first of SDL's preferred
  // locales (see languageTag); "en" when the system names none.
  static std::string language();
  // "" goes back to the system's preference.
  static void setLanguage(std::string lang);
  // "<language>-<country>" ("zh-CN", "zh-TW", "en-US"), or the language alone without a country ("fr");
  // an empty language gives "".
  static std::string languageTag(const std::string& language, const std::string& country);

  // The operating system's name as SDL reports it ("Linux", "Windows", "Mac OS X", "Android", "iOS").
  static std::string os();
  // Who made the device: a setting, by default "Desktop <os>".
  static std::string deviceMaker();
  // "" goes back to the default.
  static void setDeviceMaker(std::string maker);

  // A yes/no question (see rt::Dialog): onAnswer gets a bool through the main queue, never synchronously.
  static void confirm(const std::string& title, const std::string& message, const std::string& yesText,
                      const std::string& noText, Slot onAnswer);

  // Opens an http or https URL in the system browser (see rt::Browser); false when refused or failed.
  static bool openUrl(const std::string& url);

  // Saves a picture into the photo album (see rt::PhotoAlbum).
  static SaveResult saveToPhotoAlbum(const std::vector<uint8_t>& png, const std::string& name);
  static SaveResult saveToPhotoAlbum(cairo_surface_t* surface, const std::string& name);
  static SaveResult saveToPhotoAlbum(const BitmapData& bitmap, const std::string& name);

  // Runs `fn` when the app exits, before the frame loop stops (the stores flush here). Hooks run in the
  // order they were added; one with an owner is skipped once the owner is gone.
  static void onBeforeExit(std::function<void()> fn, const Object* owner = nullptr);
  // Runs the before-exit hooks once, then asks the frame loop to stop. A second call does nothing more.
  static void exitApp();
  // True once exitApp() ran; the main loop stops at the end of the frame.
  static bool exitRequested();

  // Back to a fresh run: no settings, no hooks, no exit request, no pending dialogs (between tests).
  static void reset();
};

}  // namespace rt
