#pragma once
#include <memory>
#include <vector>

#include "controller/AutoResize.h"
#include "runtime/display/MovieClip.h"

// The heads-up layer over every page (symbol "CrossPromo" of the main package): the WeChat button `wechat`,
// the home button `btnHome`, the settings gear `btnSetting` and the more-apps button `btnMore`, pinned to
// the stage's corners, and an empty promotion layer on top. Only the WeChat button is ever seen: home, gear
// and more-apps are hidden at creation and nothing shows them.
//
// setAsGame(true) is the in-part mode, setAsGame(false) the map mode; both make the layer visible. The
// promotion layer shows in map mode only; the WeChat button in map mode only, and only when the language
// (`lang` of GameData) is Simplified Chinese. Pages hide and show the whole layer while a game, a letter,
// the collection or a cartoon is up.
class CrossPromo : public rt::MovieClip {
 public:
  static constexpr const char* SYMBOL = "CrossPromo";

  static std::shared_ptr<CrossPromo> getInstance();
  static void registerClass();

  CrossPromo();

  void setAsGame(bool inGame = true);
  bool inGame() const { return inGame_; }
  void initCrosspromos() {}
  bool showBack = false;

 private:
  void onAdded();
  void layout();
  void onHomeTap(rt::Event& e);
  void onMoreTap(rt::Event& e);
  void pin(const char* name, double anchorX, double anchorY);

  std::shared_ptr<rt::DisplayContainer> promoLayer_;
  std::vector<std::unique_ptr<AutoResize>> pins_;
  bool inGame_ = false;
  bool listening_ = false;
};
