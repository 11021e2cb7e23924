#pragma once
#include <functional>
#include <string>

// What the selection pages ask of pages that this app does not have yet, or that the shell provides: the
// heads-up layer, the food cartoon's preview and player. Each is called only when set; until then the page
// writes a debug line and goes on, so a tap that would open such a page opens nothing. The pages that come
// later set their hook at start-up.
struct SelectHooks {
  std::function<void(bool visible)> setHudVisible;             // CrossPromo (MoneyView is switched directly)
  std::function<void()> playMovie;                             // the cartoon preview card
  std::function<void()> pauseMovie;
  std::function<void()> restMovie;                             // a game covers the carousel
  std::function<void()> wakeMovie;                             // the carousel shows again
  std::function<void()> openMoviePlayer;                       // the food cartoon player

  static SelectHooks& instance();
};
