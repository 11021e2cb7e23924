/*
 * Checks that an address is a web URL with a host, then passes it to one replaceable opener held
 * in a function-local static. Refusals are logged in open() and SDL failures in sdlOpen().
 */
#include "runtime/system/Browser.h"

#include <SDL.h>

#include <cctype>

#include "runtime/log/Log.h"

namespace rt {

namespace {

constexpr const char* kWebSchemes[] = {"http://", "https://"};

bool sdlOpen(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  logWarning("Browser", "cannot open ", url, ": ", SDL_GetError());
  return false;
}

Browser::Opener& opener() {
  static Browser::Opener o = sdlOpen;
  return o;
}

bool startsWithNoCase(const std::string& s, const std::string& prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    // Only the URL's side is lowered, so the prefix must already be lower case.
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool Browser::isWebUrl(const std::string& url) {
  for (unsigned char c : url) {
    if (c <= ' ' || c == 0x7f) return false;
  }
  for (const std::string scheme : kWebSchemes) {
    if (!startsWithNoCase(url, scheme)) continue;
    size_t hostEnd = url.find_first_of("/?#", scheme.size());
    return (hostEnd == std::string::npos ? url.size() : hostEnd) > scheme.size();
  }
  return false;
}

bool Browser::open(const std::string& url) {
  if (!isWebUrl(url)) {
    logWarning("Browser", "refused to open \"", url, "\": only http and https addresses open");
    return false;
  }
  return opener()(url);
}

void Browser::setOpener(Opener o) { opener() = o ? std::move(o) : Opener(sdlOpen); }

}  // namespace rt
