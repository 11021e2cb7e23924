#pragma once
#include <memory>

#include <nlohmann/json.hpp>

#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "ui/FitOnStage.h"

// The coin counter in the screen's top-left corner, the shell's topmost layer: one instance (symbol
// "MoneyView" of the main package, children `txt` and the coin animation `ani`), made by getInstance.
//
// At creation `ani` is stopped and hidden, and the counter follows the balance (money of GameData): every
// change is shown and saved at once (saveMoney). While on the stage it is scaled by the stage fit's scale and
// placed at (80 × scale, 80 × scale) from the stage's top-left corner, again after every window resize.
//
// Coins are in the balance the moment they are paid (GameData::payCoins); the stars that fly to the counter
// only animate their arrival. holdBack(n) makes the counter show n coins less until land() brings each
// star's worth in, so the number grows as the stars arrive while the stored balance never lacks a coin.
class MoneyView : public rt::MovieClip {
 public:
  static constexpr const char* SYMBOL = "MoneyView";
  static constexpr double kInset = 80;       // design px from the stage's top-left corner
  static constexpr double kAniMs = 10000;    // the coin animation plays this long after the last coin

  static std::shared_ptr<MoneyView> getInstance();
  static void registerClass();

  // The counter's visibility, switched by the pages: hidden while a game, a letter, the card collection
  // or a cartoon is up, shown again when they close.
  static void show();
  static void hide();

  MoneyView();

  // Plays the coin animation for 10000 ms of ticker time; a call while it plays restarts the 10000 ms.
  void showAni();
  // Paid coins whose stars are still flying: the counter shows the balance less them.
  void holdBack(int coins);
  // One star's worth has arrived: the counter shows it, and the coin animation (re)starts.
  void land(int coins);

  // The number the counter shows.
  int shownValue() const;
  const std::shared_ptr<rt::MovieClip>& ani() const { return ani_; }

 private:
  void onChange();
  void onTick(const nlohmann::json& payload);
  void refresh();
  void fit();

  std::shared_ptr<rt::TextField> txt_;
  std::shared_ptr<rt::MovieClip> ani_;
  int held_ = 0;
  double countdown_ = 0;
  bool ticking_ = false;
  FitOnStage fit_{*this, [this] { fit(); }};
};
