/*
 * Gathers the app's requests to its system, mostly by forwarding them to Dialog, Browser and
 * PhotoAlbum. What it keeps itself, the language and maker overrides, the exit hooks and the exit
 * flag, sits in one static State, so reset() can replace it whole. exitApp() only runs the hooks
 * and raises the flag; the main loop has to poll exitRequested().
 */
#include "runtime/system/System.h"

#include <SDL.h>

#include "runtime/system/Browser.h"
#include "runtime/window/Dialog.h"

namespace rt {

namespace {

constexpr const char* kFallbackLanguage = "en";
constexpr const char* kDefaultMakerPrefix = "Desktop ";

struct State {
  std::string lang;
  std::string maker;
  std::vector<Slot> exitHooks;
  bool exiting = false;
};

State& state() {
  static State s;
  return s;
}

std::string preferredLanguage() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return kFallbackLanguage;
  std::string tag;
  // SDL ends the array with an entry whose language is null. An entry with an empty language gives
  // an empty tag, so the next one is tried.
  for (SDL_Locale* l = locales; l->language && tag.empty(); ++l) {
    tag = System::languageTag(l->language, l->country ? l->country : "");
  }
  SDL_free(locales);
  return tag.empty() ? kFallbackLanguage : tag;
}

}  // namespace

std::string System::language() { return state().lang.empty() ? preferredLanguage() : state().lang; }

void System::setLanguage(std::string lang) { state().lang = std::move(lang); }

std::string System::languageTag(const std::string& language, const std::string& country) {
  if (language.empty()) return {};
  return country.empty() ? language : language + "-" + country;
}

std::string System::os() { return SDL_GetPlatform(); }

std::string System::deviceMaker() { return state().maker.empty() ? kDefaultMakerPrefix + os() : state().maker; }

void System::setDeviceMaker(std::string maker) { state().maker = std::move(maker); }

void System::confirm(const std::string& title, const std::string& message, const std::string& yesText,
                     const std::string& noText, Slot onAnswer) {
  Dialog::confirm({title, message, yesText, noText}, std::move(onAnswer));
}

bool System::openUrl(const std::string& url) { return Browser::open(url); }

SaveResult System::saveToPhotoAlbum(const std::vector<uint8_t>& png, const std::string& name) {
  return PhotoAlbum::savePng(png, name);
}

SaveResult System::saveToPhotoAlbum(cairo_surface_t* surface, const std::string& name) {
  return PhotoAlbum::saveSurface(surface, name);
}

SaveResult System::saveToPhotoAlbum(const BitmapData& bitmap, const std::string& name) {
  return PhotoAlbum::saveBitmap(bitmap, name);
}

void System::onBeforeExit(std::function<void()> fn, const Object* owner) {
  if (!fn) return;
  // The hook is wrapped to ignore the payload a Slot receives.
  state().exitHooks.push_back(Slot::of([fn = std::move(fn)](const Slot::Payload&) { fn(); }, owner));
}

void System::exitApp() {
  if (state().exiting) return;
  // Set before the hooks run, so a hook that calls exitApp() returns at once instead of starting
  // them again.
  state().exiting = true;
  // Looping over a copy also keeps the iteration valid when a hook adds another.
  auto hooks = state().exitHooks;  // a hook added while exiting is not run
  for (const Slot& hook : hooks) hook();
}

bool System::exitRequested() { return state().exiting; }

void System::reset() {
  state() = State{};
  Dialog::reset();
  Browser::setOpener(nullptr);
  PhotoAlbum::setFolder({});
}

}  // namespace rt
