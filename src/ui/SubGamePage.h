#pragma once
#include <memory>

#include "abc_food/subgames/SubGame.h"
#include "events/ResEvent.h"
#include "runtime/display/DisplayContainer.h"
#include "runtime/app/Timers.h"
#include "ui/IPopPage.h"
#include "vo/GameConfig.h"

// The single host page of the mini-game being played, in the pop-up layer while a game is open.
//
// createGame(n) opens game n of the current part: it clears the word being won, moves the part's index to
// the game, joins the pop-up layer on the page canvas, starts the curtain and loads the game's package. Play
// starts (onStart, one of the two game tunes, "PopupShowed" one second later) once both the curtain has
// finished and the game is built, whichever comes second; the carousel's preview then rests
// (SelectHooks::restMovie) until onClose wakes it. The game's win counts the play (stored), switches
// to the menu music and shows the win page, which ends with tryComplete. "Quit" from the game and a package
// that fails to load (or names an unknown game class) close the host and refresh the carousel; the failure
// is logged. onClose destroys the game, removes its clip and leaves the layer; a later event of a closed
// game, loader or curtain does nothing.
class SubGamePage : public rt::DisplayContainer, public IPopPage {
 public:
  static constexpr const char* MUSIC_MENU = "sd_bg_game";
  static constexpr const char* MUSIC_GAME_1 = "sd_bg_game1";
  static constexpr const char* MUSIC_GAME_2 = "sd_bg_game2";
  static constexpr const char* ENTER_EVENT = "进入游戏 - ";
  static constexpr double kBackButtonDelayMs = 1000;

  static std::shared_ptr<SubGamePage> getInstance();

  SubGamePage();

  // Opens the host with game number `game` (1-based) of the current part; an open game is closed first.
  void createGame(int game);
  // Called by the win page at its end: closes a completed game; otherwise (a game that shows the win page
  // itself and plays on) clears the word being won and sends "PopupShowed" at once.
  void tryComplete();
  void onClose() override;
  // True while the host is in no layer.
  bool isClosed() const { return parent() == nullptr; }

  const std::shared_ptr<SubGame>& curGame() const { return curGame_; }
  const GameConfig& gameConfig() const { return gameConfig_; }
  bool isGameComplete() const { return isGameComplete_; }

 private:
  void onLoaded(ResEvent& e);
  void onLoadFailed(ResEvent& e);
  void onCurtainComplete();
  void startWhenReady();
  void onGameComplete();
  void onGameQuit();
  void sendPopupShowed();
  void failAndClose(const std::string& reason);
  void stopWaitingForLoader();
  void stopWaitingForCurtain();
  void stopListeningToGame();
  void cancelPopupShowed();
  void sendBubbling(const char* type);

  std::shared_ptr<SubGame> curGame_;
  std::shared_ptr<rt::DisplayObject> gameClip_;
  GameConfig gameConfig_;
  bool isGameComplete_ = false;
  bool curtainDone_ = false;
  bool started_ = false;
  rt::Timers::Id popupTimer_ = 0;
};
