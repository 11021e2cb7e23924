#pragma once
#include <functional>
#include <string>

namespace rt {

// Opens web pages in the system browser. Only http and https URLs with a host and no spaces or control
// characters are opened; anything else is refused and logged. The opener is SDL_OpenURL unless a run
// replaces it (headless runs and tests have no browser to start).
class Browser {
 public:
  // Starts the browser on the URL; true when it was handed over.
  using Opener = std::function<bool(const std::string& url)>;

  // True for "http://host..." and "https://host..." (scheme in any case) without blanks or control characters.
  static bool isWebUrl(const std::string& url);
  // Whether the URL was opened: false (and a log line naming it) when refused or when the opener failed.
  static bool open(const std::string& url);
  // Replaces the opener; null restores SDL_OpenURL.
  static void setOpener(Opener opener);
};

}  // namespace rt
