#pragma once
#include <array>
#include <memory>
#include <string>

#include "runtime/store/Store.h"

// The seven-day login streak, kept in the store "login" ({"version": "1", "days": 0..7, "last": day key or
// ""}). Everything is decided once, at creation, from the local date (rt::WallClock):
// - a store without "version" "1" is reset to {"version": "1", "days": 0, "last": ""}; a "days" outside 0..7
//   or a "last" that is neither "" nor a day key is reset alone; either is written at once;
// - when "last" is today, nothing is claimable (rewardId 0);
// - otherwise day "days" + 1 is claimable, unless the streak broke: a "last" more than one calendar day
//   before today restarts it at day 1 with nothing claimed. Dates are compared as calendar days, so the
//   23 and 25 hour days of a clock change join consecutive days like any other; a "last" later than today
//   (the clock was set back) keeps the streak;
// - after day 7, each further day of the streak is day 7 again, with days 1 to 6 drawn as claimed.
class DailyLoginController : public std::enable_shared_from_this<DailyLoginController> {
 public:
  static constexpr const char* STORE_NAME = "login";
  static constexpr const char* VERSION = "1";
  static constexpr int kDays = 7;
  // Coins per streak day, day 1 to day 7.
  static constexpr std::array<int, kDays> STARS = {2, 5, 8, 10, 15, 20, 30};

  // The app's single instance, created on first use (the shell's init at the end of start-up). Tests make
  // their own, as shared objects (the page holds its controller weakly).
  static std::shared_ptr<DailyLoginController> getInstance();

  DailyLoginController();

  // Shows the daily-login page when a day is claimable.
  void init();

  // Claims today: "last" = today, "days" = rewardId, written in one transaction with the day's coins
  // added to the balance (GameData::payCoins); returns the coins. Pays once: when nothing is claimable, or
  // after the claim, it returns 0 and writes nothing.
  int onRewarded();

  int rewardId() const { return rewardId_; }  // the day claimable today, 1..7; 0 when none
  int rewarded() const { return rewarded_; }  // the days to draw as claimed
  const std::string& today() const { return today_; }

 private:
  std::shared_ptr<rt::Store> store_;
  std::string today_;
  int rewardId_ = 0;
  int rewarded_ = 0;
  bool claimed_ = false;
};
