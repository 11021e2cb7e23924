/*
 * Decides once, in the constructor, which streak day can be claimed, and pays it at most once. The
 * stored count and last day are checked and then compared with the local date. init shows the page
 * only if a day is open, and onRewarded records the claim and pays. The date is not read again, so
 * an instance alive past midnight still stands for the day it was made.
 */
#include "controller/DailyLoginController.h"

#include <utility>

#include "core/DayKey.h"
#include "core/StoreCheck.h"
#include "log.h"
#include "runtime/app/WallClock.h"
#include "ui/DailyLogin.h"
#include "vo/GameData.h"

namespace {
constexpr const char* kVersion = "version";
constexpr const char* kDaysKey = "days";
constexpr const char* kLast = "last";
}  // namespace

std::shared_ptr<DailyLoginController> DailyLoginController::getInstance() {
  static auto instance = std::make_shared<DailyLoginController>();
  return instance;
}

DailyLoginController::DailyLoginController() : store_(rt::Store::open(STORE_NAME)) {
  if (std::as_const(*store_).get(kVersion) != VERSION) {
    log("DailyLoginController", std::string("store ") + STORE_NAME + ": no version " + VERSION + ", reset");
    store_->clear();
    store_->set(kVersion, VERSION);
    store_->set(kDaysKey, 0);
    store_->set(kLast, "");
    store_->flush();
  }
  StoreCheck check(*store_);
  const int days = check.integer(kDaysKey, 0, 0, kDays);
  const std::string last = check.text(kLast, "", [](const std::string& t) { return t.empty() || DayKey::valid(t); });
  check.finish();

  today_ = rt::WallClock::dayText(rt::WallClock::localNow());
  rewarded_ = days;
  if (last == today_) return;
  rewardId_ = days + 1;
  if (!last.empty()) {
    auto lastDay = DayKey::dayNumber(last), todayDay = DayKey::dayNumber(today_);
    // With "last" on the 10th, the 11th is a difference of 1 and goes on; the 12th is 2 and
    // restarts.
    if (lastDay && todayDay && *todayDay - *lastDay > 1) {
      rewarded_ = 0;
      rewardId_ = 1;
    }
  }
  // A stored count of 7 gives day 8, which becomes day 7 with 6 drawn as claimed.
  if (rewardId_ > kDays) {
    rewardId_ = kDays;
    rewarded_ = kDays - 1;
  }
}

void DailyLoginController::init() {
  if (rewardId_ > 0) DailyLogin::getInstance()->show(shared_from_this());
}

int DailyLoginController::onRewarded() {
  if (rewardId_ < 1 || claimed_) return 0;
  claimed_ = true;
  // Both values are set before payCoins, since this method does not flush the store itself.
  store_->set(kLast, today_);
  store_->set(kDaysKey, rewardId_);
  rewarded_ = rewardId_;
  const int coins = STARS[rewardId_ - 1];
  GameData::payCoins(coins, store_);
  return coins;
}
