#pragma once
#include <memory>

#include <nlohmann/json.hpp>
#include <vector>

#include "runtime/display/Geometry.h"
#include "runtime/display/MovieClip.h"

class DailyLoginController;

// The daily-login page on the shell's top layer: one instance (symbol "DailyLogin" of the main package, with
// `btnClose`, the tiles `day1` to `day7` and the glow `lights`). Each tile has `v` (the day's picture, frame
// = day) and `hookView` (a tick); its frames are 1 claimable, 2 waiting, and 2 to the last its claim
// animation, ending on the claimed look.
//
// show(streak) draws the tiles from the streak (claimed days on their last frame at scale 0.92 with the
// tick, today's tile at scale 1.3 under the glow and taking one tap, the other days waiting) and joins the
// top layer; nothing happens while the page is on screen. Tapping today's tile plays "FX_CLICK", claims the
// day (the coins are in the stored balance from this moment), plays the tile's claim animation and
// "FX_DAILY_LOGIN_REWARD", and sends the day's coins as stars (big ones worth 10, then small ones; see
// splitStars) one every 200 ms from the tile to the coin counter, accelerating by 0.002 px/ms²; each star
// that arrives shows its worth on the counter and restarts its coin animation. The stars go on flying after
// the page is closed. The close button takes the page off the screen at once, silently.
class DailyLogin : public rt::MovieClip {
 public:
  static constexpr const char* SYMBOL = "DailyLogin";
  static constexpr const char* STAR_SYMBOL = "TPL_REWARD_STAR";
  static constexpr int kSmallStarFrame = 1, kBigStarFrame = 2;
  static constexpr int kBigStarWorth = 10;
  static constexpr int kMaxSmallStars = 5;
  static constexpr double kStarGapMs = 200;
  static constexpr double kStarAcceleration = 0.002;  // px per ms²
  static constexpr double kCounterInset = 100;         // the counter's place from the visible top-left
  static constexpr double kClaimedScale = 0.92, kTodayScale = 1.3;

  static std::shared_ptr<DailyLogin> getInstance();
  static void registerClass();

  // The worth of each star for a day's coins, big stars first: tens big stars of 10, then the units as up
  // to five small stars (above five units, five stars of which the first takes the remainder). The
  // worths always add up to the coins.
  static std::vector<int> splitStars(int coins);

  DailyLogin();
  void show(const std::shared_ptr<DailyLoginController>& streak);

  // The stars still waiting or flying.
  size_t starsInFlight() const { return stars_.size(); }

 private:
  struct Star {
    int worth = 0;
    std::shared_ptr<rt::MovieClip> view;
    bool flying = false;
    double wait = 0, speed = 0, remaining = 0;
    rt::Point position, direction;
  };

  std::shared_ptr<rt::MovieClip> tile(int day) const;
  void onTodayTap();
  void onClose();
  void launchStars(int coins, rt::Point from);
  void onTick(const nlohmann::json& payload);

  std::weak_ptr<DailyLoginController> streak_;
  std::shared_ptr<rt::DisplayObject> btnClose_, lights_;
  std::vector<Star> stars_;
  bool ticking_ = false;
};
