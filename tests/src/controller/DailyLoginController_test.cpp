/*
 * Runs DailyLoginController against a seeded database and a fixed local time, then compares the
 * day it offers, the day it counts as paid and the record it leaves. A test seeds the store first
 * and then calls startAt(), which sets the zone and the wall clock before it makes the controller.
 * The table cases stop at the decision and the repair of the record. The tests after them call
 * onRewarded() and look at the coins and the stored records.
 */
#include "controller/DailyLoginController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

#include "runtime/app/Clock.h"
#include "runtime/app/WallClock.h"
#include "tests/src/vo/StoreFixture.h"
#include "vo/GameData.h"

using nlohmann::json;

namespace {

json login(int days, const std::string& last) { return {{"version", "1"}, {"days", days}, {"last", last}}; }

// A start at `now` (local time in `tz`) on a database holding `stored` (nothing when null).
struct Case {
  const char* name;
  json stored;
  const char* now;
  int rewardId, rewarded;
  const char* tz = "UTC";
};

// rewardId is the day on offer, 0 when today is already claimed, and rewarded is the last day
// counted as paid. With day 1 claimed yesterday the pair is 2 and 1; after a missed day it is 1
// and 0. A stored 7 does not go on to 8: day 7 is offered again, with 6 counted as paid.
const Case kStreak[] = {
    {"FirstStart", nullptr, "2026-12-26T09:00", 1, 0},
    {"LaterTheSameDay", login(1, "2026-12-26"), "2026-12-26T23:59", 0, 1},
    {"NextDay", login(1, "2026-12-25"), "2026-12-26T00:01", 2, 1},
    {"AMissedDayRestarts", login(3, "2026-12-24"), "2026-12-26T09:00", 1, 0},
    {"AfterDaySevenDaySevenAgain", login(7, "2026-12-25"), "2026-12-26T09:00", 7, 6},
    {"AcrossTheYear", login(4, "2026-12-31"), "2027-01-01T08:00", 5, 4},
    // Clocks go forward on 29 March 2026 and back on 25 October 2026 in London.
    {"JoinedByA23HourDay", login(2, "2026-3-29"), "2026-03-30T07:00", 3, 2, "Europe/London"},
    {"JoinedByA25HourDay", login(2, "2026-10-25"), "2026-10-26T07:00", 3, 2, "Europe/London"},
    {"LastLaterThanToday", login(3, "2026-12-30"), "2026-12-26T09:00", 4, 3},
    {"DaysOutOfRangeRestart", login(9, "2026-12-25"), "2026-12-26T09:00", 1, 0},
    {"LastNotADateRestarts", login(2, "2026-2-30"), "2026-12-26T09:00", 3, 2},
    {"OtherVersionResets", {{"version", "0"}, {"days", 5}, {"last", "2026-12-25"}}, "2026-12-26T09:00", 1, 0},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class DailyLogin : public StoreFixture, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    const char* tz = std::getenv("TZ");
    // The text is copied, because the pointer from getenv() may no longer hold once setenv()
    // changes the variable.
    savedTz_ = tz ? std::optional<std::string>(tz) : std::nullopt;
    rt::Clock::install(&clock);
    GameData::money = ExNumber(0);
  }
  void TearDown() override {
    rt::WallClock::reset();
    // The clock is a member and dies with the fixture, so it must not stay installed.
    rt::Clock::install(nullptr);
    savedTz_ ? setenv("TZ", savedTz_->c_str(), 1) : unsetenv("TZ");
    tzset();
    GameData::money = ExNumber(0);
    StoreFixture::TearDown();
  }
  std::shared_ptr<DailyLoginController> startAt(const char* now, const char* tz = "UTC") {
    // The zone has to be in force before setStart(), since `now` is a local time; tzset() makes
    // the C library take up the new TZ.
    setenv("TZ", tz, 1);
    tzset();
    EXPECT_TRUE(rt::WallClock::setStart(now));
    return std::make_shared<DailyLoginController>();
  }

  rt::ManualClock clock;
  std::optional<std::string> savedTz_;
};

std::string caseName(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }

}  // namespace

TEST_P(DailyLogin, DecidesTheDayToClaim) {
  const Case& c = GetParam();
  if (!c.stored.is_null()) seed(DailyLoginController::STORE_NAME, c.stored);
  auto streak = startAt(c.now, c.tz);
  EXPECT_EQ(streak->rewardId(), c.rewardId);
  EXPECT_EQ(streak->rewarded(), c.rewarded);
  // A record that did not fit is repaired in the database at once; one that fit is left as it was.
  json stored = reread(DailyLoginController::STORE_NAME);
  EXPECT_EQ(stored["version"], "1");
  EXPECT_TRUE(stored["days"].is_number_integer() && stored["days"] >= 0 && stored["days"] <= 7) << stored;
  EXPECT_TRUE(stored["last"].is_string()) << stored;
  // is_null() is tested first, as a null record has no version to look up.
  if (c.stored.is_null() || c.stored["version"] != "1") EXPECT_EQ(stored, login(0, ""));
  if (c.stored == login(9, "2026-12-25")) EXPECT_EQ(stored, login(0, "2026-12-25"));
  if (c.stored == login(2, "2026-2-30")) EXPECT_EQ(stored, login(2, ""));
}

INSTANTIATE_TEST_SUITE_P(Streak, DailyLogin, ::testing::ValuesIn(kStreak), caseName);

TEST_F(DailyLogin, AClaimWritesTheDayAndItsCoinsTogetherAndPaysOnce) {
  seed(GameData::STORE_NAME, {{"version", "2"}, {"money", 40}});
  // The balance lives in the store and in the static field, so both start at 40, and the 8 coins
  // of day 3 bring both to 48.
  GameData::money = ExNumber(40);
  seed(DailyLoginController::STORE_NAME, login(2, "2026-12-25"));
  auto streak = startAt("2026-12-26T09:00");
  ASSERT_EQ(streak->rewardId(), 3);
  EXPECT_EQ(streak->onRewarded(), 8);
  EXPECT_EQ(streak->rewarded(), 3);
  EXPECT_EQ(GameData::money.getValue(), 48);
  EXPECT_EQ(streak->onRewarded(), 0) << "a day is paid once";
  EXPECT_EQ(GameData::money.getValue(), 48);
  EXPECT_EQ(reread(DailyLoginController::STORE_NAME), login(3, "2026-12-26"));
  EXPECT_EQ(reread(GameData::STORE_NAME)["money"], 48);
}

TEST_F(DailyLogin, EachStreakDayPaysItsCoins) {
  for (int day = 1; day <= DailyLoginController::kDays; ++day) {
    SCOPED_TRACE("day " + std::to_string(day));
    // Day 4, for example, starts from 3 days with the last one yesterday. The money is not cleared
    // between rounds, so the seven payments add up to 90.
    seed(DailyLoginController::STORE_NAME, login(day - 1, day == 1 ? "" : "2026-12-25"));
    auto streak = startAt("2026-12-26T09:00");
    ASSERT_EQ(streak->rewardId(), day);
    EXPECT_EQ(streak->onRewarded(), DailyLoginController::STARS[day - 1]);
  }
  EXPECT_EQ(GameData::money.getValue(), 2 + 5 + 8 + 10 + 15 + 20 + 30);
}

TEST_F(DailyLogin, NothingToClaimPaysNothing) {
  seed(DailyLoginController::STORE_NAME, login(4, "2026-12-26"));
  auto streak = startAt("2026-12-26T09:00");
  EXPECT_EQ(streak->onRewarded(), 0);
  EXPECT_EQ(reread(DailyLoginController::STORE_NAME), login(4, "2026-12-26"));
}
