// The coins a child is paid survive the app being killed at any moment of the payment, and are never paid
// twice: the real app is started headless on a data dir of the test's own, killed (SIGKILL) at a moment of
// a scripted claim, and started again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/DailyLoginController.h"
#include "controller/DailyTaskController.h"
#include "tests/src/vo/StoreFixture.h"
#include "tests/support/AppProcess.h"
#include "vo/GameData.h"

using nlohmann::json;

namespace {

constexpr const char* kToday = "2026-12-26T09:00";
constexpr const char* kTomorrow = "2026-12-27T09:00";
const std::vector<std::string> kArgs = {"--ads", "none"};
// The brand intro has ended and the map (with what start-up shows over it) is up.
constexpr const char* kStarted = "wait 9000\nexpect-exists */container/MapView\n";

std::vector<std::string> at(const char* now, const std::string& shots = "") {
  std::vector<std::string> args = kArgs;
  args.insert(args.end(), {"--now", now});
  if (!shots.empty()) args.insert(args.end(), {"--shots", std::string(QUILL_ASSETS) + "/../shots/" + shots});
  return args;
}

class CoinPayments : public StoreFixture {
 protected:
  rt::test::AppRun run(const char* now, const std::string& script, bool killAtHalt = false,
                       const std::string& shots = "") {
    rt::Store::resetForTests();  // the app owns the database while it runs
    return rt::test::runApp(dir.path(), at(now, shots), script, killAtHalt);
  }
  int money() { return reread(GameData::STORE_NAME).value("money", -1); }
};

// ---- the daily login ----

struct Moment {
  const char* name;
  const char* steps;  // from the tap on day 1 to the kill; "" kills before the tap
  bool paid;
};

void PrintTo(const Moment& m, std::ostream* os) { *os << m.name; }

const Moment kLoginMoments[] = {
    {"BeforeTheTap", "", false},
    {"BetweenTheClaimAndTheFirstStar", "expect */MoneyView/txt text 0\n", true},
    {"WithStarsInFlight", "wait 800\nexpect */MoneyView/txt text 1\n", true},
    {"AfterTheLastStar", "wait 3000\nexpect */MoneyView/txt text 2\n", true},
};

class LoginKilled : public CoinPayments, public ::testing::WithParamInterface<Moment> {};

std::string momentName(const ::testing::TestParamInfo<Moment>& info) { return info.param.name; }

}  // namespace

TEST_P(LoginKilled, NeitherLosesNorRepaysTheDay) {
  const Moment& m = GetParam();
  std::string script = std::string(kStarted) + "expect-exists */topContainer/DailyLogin\n";
  if (*m.steps) script += std::string("tapon */DailyLogin/day1\n") + m.steps;
  auto killed = run(kToday, script + "halt\n", true);
  ASSERT_TRUE(killed.halted) << "the script failed before its moment (exit " << killed.exitCode << ")";
  EXPECT_EQ(money(), m.paid ? 2 : 0);

  // The next start of the same day shows the paid coins and offers the day only when it was not paid.
  std::string again = std::string(kStarted) + "expect */MoneyView/txt text " + (m.paid ? "2" : "0") + "\n";
  again += m.paid ? "expect-absent */topContainer/DailyLogin\n"
                  : "tapon */DailyLogin/day1\nwait 3000\nexpect */MoneyView/txt text 2\n";
  again += "expect-no-misses\n";
  auto restarted = run(kToday, again);
  EXPECT_EQ(restarted.exitCode, 0) << restarted.output;
  EXPECT_EQ(money(), 2);
  EXPECT_EQ(reread(DailyLoginController::STORE_NAME)["days"], 1);
}

INSTANTIATE_TEST_SUITE_P(Moments, LoginKilled, ::testing::ValuesIn(kLoginMoments), momentName);

// A first start pays day 1; a start on the next day offers and pays day 2.
TEST_F(CoinPayments, TheNextDayPaysDayTwo) {
  auto first = run(kToday, std::string(kStarted) + "tapon */DailyLogin/day1\nwait 3000\nexpect-no-misses\n");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  auto next = run(kTomorrow, std::string(kStarted) +
                                 "expect */DailyLogin/day1 currentFrame 12\n"
                                 "expect */DailyLogin/day1/hookView visible true\n"
                                 "expect */DailyLogin/day2 scaleX 1.3\n"
                                 "expect */DailyLogin/day2 currentFrame 1\n"
                                 "expect */DailyLogin/day3 currentFrame 2\n"
                                 "expect */MoneyView/txt text 2\n"
                                 "shot day2.png\n"
                                 "tapon */DailyLogin/day2\n"
                                 "expect-store quillmere_english_food /money 7\n"
                                 "wait 3000\n"
                                 "expect */MoneyView/txt text 7\n"
                                 "expect-store login /days 2\n"
                                 "expect-store login /last \"2026-12-27\"\n"
                                 "expect-no-misses\n",
                      false, "login_next_day");
  EXPECT_EQ(next.exitCode, 0) << next.output;
  EXPECT_EQ(money(), 7);
}

// ---- a daily task's coin ----

namespace {

// Today's tasks with the rabbit done and its coin still to collect; today's login already claimed.
constexpr const char* kOpenTasks =
    "wait 9000\n"
    "expect-absent */topContainer/DailyLogin\n"
    "tapon */optionView/c2\nwait 1000\ntapon */optionView/c2\nwait 2000\n"
    "tapon */btnDailyTask\nwait 500\n"
    "expect */DailyTask/task1/status currentFrame 2\n";

const Moment kTaskMoments[] = {
    {"BeforeTheTap", "", false},
    {"RightAfterTheTap", "expect */DailyTask/task1/status/star visible false\nexpect */MoneyView/txt text 0\n", true},
    {"WithTheStarInFlight", "wait 250\nexpect */MoneyView/txt text 0\n", true},
    {"AfterTheStar", "wait 700\nexpect */MoneyView/txt text 1\n", true},
};

class TaskKilled : public CoinPayments, public ::testing::WithParamInterface<Moment> {
 protected:
  void SetUp() override {
    CoinPayments::SetUp();
    seed(DailyLoginController::STORE_NAME, {{"version", "1"}, {"days", 1}, {"last", "2026-12-26"}});
    json tasks = json::array({DailyTaskVo{14, 1014, true, false}.toJson(), DailyTaskVo{3, 1003, false, false}.toJson(),
                              DailyTaskVo{5, 1005, true, true}.toJson()});
    seed(DailyTaskController::STORE_NAME, {{"version", "1"}, {"date", "2026-12-26"}, {"tasks", tasks}});
  }
};

}  // namespace

TEST_P(TaskKilled, NeitherLosesNorRepaysTheCoin) {
  const Moment& m = GetParam();
  std::string script = kOpenTasks;
  if (*m.steps) script += std::string("tapon */DailyTask/task1/status\n") + m.steps;
  auto killed = run(kToday, script + "halt\n", true);
  ASSERT_TRUE(killed.halted) << "the script failed before its moment (exit " << killed.exitCode << ")";
  EXPECT_EQ(money(), m.paid ? 1 : 0);
  EXPECT_EQ(reread(DailyTaskController::STORE_NAME)["tasks"][0]["rewarded"], m.paid);

  // Started again: the coin shows; a paid task offers nothing more, an unpaid one pays once.
  std::string again = std::string(kOpenTasks) + "expect */MoneyView/txt text " + (m.paid ? "1" : "0") + "\n" +
                      "expect */DailyTask/task1/status/star visible " + (m.paid ? "false" : "true") + "\n" +
                      "tapon */DailyTask/task1/status\nwait 700\ntapon */DailyTask/task1/status\nwait 700\n" +
                      "tapon */DailyTask/task3/status\nwait 700\n"
                      "expect */MoneyView/txt text 1\nexpect-no-misses\n";
  auto restarted = run(kToday, again);
  EXPECT_EQ(restarted.exitCode, 0) << restarted.output;
  EXPECT_EQ(money(), 1);
}

INSTANTIATE_TEST_SUITE_P(Moments, TaskKilled, ::testing::ValuesIn(kTaskMoments), momentName);
