#pragma once
#include <memory>

#include <nlohmann/json.hpp>

#include "runtime/display/MovieClip.h"
#include "ui/IPopPage.h"

// The root clip of the app: runs start-up in its fixed order (launch screen, remote ad configuration and
// splash, brand intro), then builds the display layers once and shows one screen at a time in `container`
// as the pages send navigation events ("GoMap", "Back2Start", ...). It keeps the one global back button,
// which closes the page that last announced itself with "PopupShowed", and silences the app while it is
// in the background. Its own timeline stays on frame 1, which holds the launch screen (`launchScreen`).
class MainApp : public rt::MovieClip {
 public:
  static constexpr const char* LOAD_COMPLETED = "LoadCompleted";
  static constexpr const char* POPUP_SHOWED = "PopupShowed";
  static constexpr const char* HIDE_BACK_BUTTON = "HideBackButton";
  static constexpr const char* BACK_BUTTON_NAME = "btnBack";  // the instance name of the back button layer
  static constexpr const char* GO_MAP = "GoMap";
  static constexpr const char* BACK_TO_START = "Back2Start";
  static constexpr const char* GO_PART = "GoPart";
  static constexpr int PART_LETTERS = 1;
  static constexpr int PART_FOOD = 2;
  static constexpr int PART_ANIMALS = 3;
  static constexpr int PART_REVIEW = 6;
  static constexpr const char* MUSIC = "sd_bg_game";
  static constexpr const char* FX_CLICK = "FX_CLICK";
  static constexpr const char* SOUND_LIBRARY = "sound";
  static constexpr double kDesignWidth = 1920, kDesignHeight = 1080;
  static constexpr int kTickerRate = 24;
  static constexpr double kBackButtonInset = 100;  // design px from the stage's top-left corner

  MainApp();

  std::shared_ptr<rt::DisplayContainer> container;
  std::shared_ptr<rt::DisplayContainer> popContainer;
  std::shared_ptr<rt::DisplayContainer> topContainer;
  std::shared_ptr<rt::MovieClip> btnBack;
  // The page that last announced itself; held weakly, so a page that is gone closes nothing.
  std::weak_ptr<rt::DisplayObject> curPage;

 private:
  void init();
  void onConfigLoaded(const nlohmann::json& config);
  void onSplashComplete();
  void onNextFrame();
  void doLater();
  void initStart();
  void onGoMap();
  void onGoPart(rt::Event& e);
  void goABC();
  void handleActive(rt::Event& e);
  void onBackClicked();
  void handleBackButton(rt::Event& e);
  void layout();
  void onLoadingComplete();

  bool configReported_ = false;
  bool started_ = false;
};
