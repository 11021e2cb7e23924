/*
 * Drives DailyTaskController through its draw, its stored record and its rewards, with a manual
 * clock and a data directory for each test. The fixture plays several app runs in one test:
 * stored() plants a record, newRun() drops the open store and makes a new controller, and
 * persisted() reads back what reached the database. The controller has no tasks until init() has
 * read or drawn them; after that checkTask() completes a task by its taskId and doReward() marks
 * one by its idx. Tests that expect no write leave an unwritten change in the record and look
 * whether it is still unwritten.
 */
#include "controller/DailyTaskController.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "log.h"
#include "vo/GameData.h"
#include "runtime/app/Clock.h"
#include "runtime/app/Random.h"
#include "runtime/app/WallClock.h"
#include "tests/support/TempDir.h"

using nlohmann::json;

// Readable failures for task lists.
void PrintTo(const DailyTaskVo& t, std::ostream* os) { *os << t.toJson().dump(); }

namespace {

// The stored form of a day has no leading zeros, unlike the text that setStart() takes.
constexpr const char* kToday = "2026-3-7";
constexpr double kMinuteMs = 60 * 1000;

// The taskId follows from the idx, so a test names a task by its idx alone. With both flags left
// out this is an open task as a draw leaves it.
DailyTaskVo task(int idx, bool complete = false, bool rewarded = false) {
  return DailyTaskVo{idx, DailyTaskVo::kIdBase + idx, complete, rewarded};
}

json asJson(const std::vector<DailyTaskVo>& tasks) {
  json list = json::array();
  for (const DailyTaskVo& t : tasks) list.push_back(t.toJson());
  return list;
}

// The whole record, with nothing besides these three keys. Comparing against it also shows that no
// stray key was left in the database.
json record(const std::string& date, json tasks) {
  return {{"version", "1"}, {"date", date}, {"tasks", std::move(tasks)}};
}

// Each test is a run on a manual clock at 10:00 on the seventh of March, with its own data dir; newRun() ends
// the run as a kill would (nothing more is written) and starts the next one with a new controller.
class DailyTasks : public ::testing::Test {
 protected:
  void SetUp() override {
    // The manual clock goes in before the start time is set, so that the wall time moves only when
    // a test advances the clock.
    rt::Clock::install(&clock);
    ASSERT_TRUE(rt::WallClock::setStart("2026-03-07T10:00"));
    newRun();
  }
  void TearDown() override {
    // The open store is dropped before the data directory changes, and the clock is uninstalled
    // because it is a member that dies with the fixture.
    rt::Store::resetForTests();
    rt::Store::setDataDir("");
    rt::WallClock::reset();
    rt::Clock::install(nullptr);
  }
  void newRun() {
    // Dropping the store loses what was not flushed, while the directory stays the same, so
    // flushed records carry over to the next run. The new controller has not had init() yet.
    rt::Store::resetForTests();
    rt::Store::setDataDir(dir.path());
    tasks = std::make_unique<DailyTaskController>();
  }
  // Leaves `value` in the database as an earlier run would have, then starts a new run.
  void stored(const json& value) {
    auto store = rt::Store::open(DailyTaskController::STORE_NAME);
    store->data() = value;
    // Without the flush, newRun() would throw the planted value away.
    ASSERT_TRUE(store->flush());
    newRun();
  }
  // What the database holds now, read by a new run.
  json persisted() {
    // The restart makes sure that the value read below comes from the database and not from an
    // open record. It also replaces `tasks` with a controller that has not had init().
    newRun();
    return rt::Store::open(DailyTaskController::STORE_NAME)->data();
  }
  // Gives the open record a change that only a write of the record would put in the database.
  std::shared_ptr<rt::Store> withUnwrittenProbe() {
    auto store = rt::Store::open(DailyTaskController::STORE_NAME);
    // The change makes the record dirty, and a write would clear that. A test that still finds
    // dirty() true afterwards knows that the controller wrote nothing.
    store->set("probe", 1);
    return store;
  }

  rt::ManualClock clock;
  rt::test::TempDir dir;
  std::unique_ptr<DailyTaskController> tasks;
};

// Expects three valid tasks with different idxs. Comparing with task(t.idx) checks in one go that
// the taskId matches the idx and that both flags are false.
void expectAFreshDraw(const std::vector<DailyTaskVo>& drawn) {
  ASSERT_EQ(drawn.size(), 3u);
  std::set<int> idxs;
  for (const DailyTaskVo& t : drawn) {
    EXPECT_TRUE(DailyTaskVo::isValidIdx(t.idx)) << t.idx;
    EXPECT_EQ(t, task(t.idx));
    idxs.insert(t.idx);
  }
  EXPECT_EQ(idxs.size(), 3u) << "the three tasks of a day are different";
}

}  // namespace

// --- the draw ---

TEST(DailyTaskDraw, ASeedGivesTheSameThreeTasks) {
  // The generator is shared, so it is seeded again before the second draw; otherwise that draw
  // would go on from where the first one stopped.
  rt::Random::instance().seed(42);
  auto first = DailyTaskController::draw();
  rt::Random::instance().seed(42);
  EXPECT_EQ(DailyTaskController::draw(), first);
  expectAFreshDraw(first);

  std::set<std::vector<int>> seen;
  // The idxs are compared in drawn order. A few of the 20 seeds may give the same list, so the
  // test asks for more than 15 different ones and not for all 20.
  for (uint32_t seed = 0; seed < 20; ++seed) {
    rt::Random::instance().seed(seed);
    std::vector<int> idxs;
    for (const DailyTaskVo& t : DailyTaskController::draw()) idxs.push_back(t.idx);
    seen.insert(idxs);
  }
  EXPECT_GT(seen.size(), 15u) << "other seeds draw other tasks";
}

// Every task is equally likely, in every slot: a sort driven by a random comparison would not be.
TEST(DailyTaskDraw, EveryTaskIsEquallyLikelyInEverySlot) {
  constexpr int kDraws = 6000;
  // The fixed seed makes the counts the same on every run, so the tolerances below cannot fail by
  // chance now and then.
  rt::Random::instance().seed(7);
  std::map<int, int> inFirstSlot, anywhere;
  for (int i = 0; i < kDraws; ++i) {
    auto drawn = DailyTaskController::draw();
    ++inFirstSlot[drawn[0].idx];
    for (const DailyTaskVo& t : drawn) ++anywhere[t.idx];
  }
  ASSERT_EQ(anywhere.size(), 20u);
  for (int idx = 1; idx <= 20; ++idx) {
    // A draw takes 3 of 20 tasks, so 6000 draws should show each idx about 900 times, and about
    // 300 times in the first slot.
    EXPECT_NEAR(anywhere[idx], kDraws * 3 / 20, 120) << "idx " << idx;  // about 4 standard deviations
    EXPECT_NEAR(inFirstSlot[idx], kDraws / 20, 70) << "idx " << idx;
  }
}

// --- the store across starts ---

TEST_F(DailyTasks, FirstRunCreatesTheStoreAndDrawsThreeDifferentOpenTasks) {
  tasks->init();
  expectAFreshDraw(tasks->getTaskInfo());
  EXPECT_EQ(tasks->date(), kToday);
  EXPECT_EQ(persisted(), record(kToday, asJson(tasks->getTaskInfo())));
}

TEST_F(DailyTasks, SecondStartOnTheSameDayKeepsTheTasksAndTheirFlags) {
  tasks->init();
  auto drawn = tasks->getTaskInfo();
  // The first task is completed and paid, the third is only completed and the second is left
  // alone. The new run has to bring back all three states, which shows that the flags are stored
  // for each task.
  tasks->checkTask(drawn[0].taskId);
  tasks->doReward(drawn[0].idx);
  tasks->checkTask(drawn[2].taskId);
  newRun();
  clock.advance(13 * 60 * kMinuteMs);  // 23:00, the same day
  tasks->init();
  EXPECT_EQ(tasks->getTaskInfo(),
            (std::vector<DailyTaskVo>{task(drawn[0].idx, true, true), drawn[1], task(drawn[2].idx, true)}));
}

TEST_F(DailyTasks, StartOnAnotherDayDrawsThreeNewOpenTasks) {
  // The same day a year earlier, and texts that are no date at all, lead to a new draw just as
  // yesterday does.
  for (const char* lastDay : {"2026-3-6", "2025-3-7", "", "yesterday"}) {
    SCOPED_TRACE(lastDay);
    stored(record(lastDay, asJson({task(1, true, true), task(2, true), task(3)})));
    tasks->init();
    expectAFreshDraw(tasks->getTaskInfo());
    EXPECT_EQ(persisted(), record(kToday, asJson(tasks->getTaskInfo())));
  }
}

TEST_F(DailyTasks, AnotherVersionResetsTheStoreAndDrawsAgain) {
  const json kTodaysTasks = asJson({task(1, true, true), task(2, true), task(3)});
  // The null entry stands for a record without a version key. The number 1 is in the list because
  // the version has to be the text "1". The date is today's in each round, so it is the version
  // alone that causes the new draw.
  for (const json& version : {json(), json("0"), json(1), json("2")}) {
    SCOPED_TRACE(version.dump());
    json old = record(kToday, kTodaysTasks);
    old["junk"] = "left by an older app";
    if (version.is_null())
      old.erase("version");
    else
      old["version"] = version;
    stored(old);
    tasks->init();
    expectAFreshDraw(tasks->getTaskInfo());
    EXPECT_EQ(persisted(), record(kToday, asJson(tasks->getTaskInfo())));
  }
}

// A key that does not fit is set to its default and the record written at once; a task list keeps its
// readable records in order. Today's tasks are never drawn again for it.
TEST_F(DailyTasks, ValuesThatDoNotFitAreRepairedAndWrittenAtOnce) {
  const json open5 = task(5).toJson(), done16 = task(16, true).toJson(), paid20 = task(20, true, true).toJson();
  // Takes the record by value, so the shared examples above stay as they are for the other cases.
  auto with = [](json t, const char* key, json value) {
    t[key] = std::move(value);
    return t;
  };
  auto without = [](json t, const char* key) {
    t.erase(key);
    return t;
  };
  struct Case {
    const char* what;
    json tasks;
    std::vector<DailyTaskVo> expected;
    const char* logged;  // the debug line names the value
  };
  // The idx decides whether a record can be kept: of the idxs 25, 16 and 0, only 16 is left. With
  // a good idx the rest is repaired in place, so a wrong taskId is worked out again and a flag
  // that is not a Boolean becomes false. Of two records with the same idx the first wins, and a
  // fourth record is dropped.
  const std::vector<Case> cases = {
      {"tasks not a list", json("5,16,20"), {}, "tasks: \"5,16,20\""},
      {"a record that is not an object",
       json::array({open5, 7, paid20}),
       {task(5), task(20, true, true)},
       "tasks[1]: 7"},
      {"idx out of range",
       json::array({with(open5, "idx", 25), done16, with(paid20, "idx", 0)}),
       {task(16, true)},
       "tasks[0].idx: 25"},
      {"idx as text, fraction or missing",
       json::array({with(open5, "idx", "5"), with(done16, "idx", 16.5), without(paid20, "idx")}),
       {},
       "tasks[1].idx: 16.5"},
      {"taskId that does not match idx",
       json::array({with(open5, "taskId", 1099), without(done16, "taskId"), with(paid20, "taskId", "1020")}),
       {task(5), task(16, true), task(20, true, true)},
       "tasks[2].taskId: \"1020\""},
      {"flags that are not Booleans",
       json::array({with(done16, "complete", "yes"), with(paid20, "rewarded", 1), without(open5, "complete")}),
       {task(16), task(20, true), task(5)},
       "tasks[1].rewarded: 1"},
      {"a repeated idx",
       json::array({done16, open5, task(16).toJson()}),
       {task(16, true), task(5)},
       "tasks[2]: idx 16"},
      {"more than three records",
       json::array({open5, done16, paid20, task(1).toJson()}),
       {task(5), task(16, true), task(20, true, true)},
       "tasks[3]: more than 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    stored(record(kToday, c.tasks));
    // The capture starts after the record is planted, so the lines it holds come from this init().
    LogCapture capture;
    tasks->init();
    EXPECT_TRUE(capture.contains(c.logged)) << ::testing::PrintToString(capture.lines());
    // The repaired list may be shorter than three, or even empty, and is not filled up with new
    // tasks.
    EXPECT_EQ(tasks->getTaskInfo(), c.expected);
    EXPECT_EQ(persisted(), record(kToday, asJson(c.expected)));
  }
}

TEST_F(DailyTasks, ADateThatIsNotATextCountsAsNoDrawYet) {
  json old = record(kToday, asJson({task(1, true, true), task(2, true), task(3)}));
  // The version and the tasks are good here, so the number in place of the date text is the one
  // reason for the new draw.
  old["date"] = 2026037;
  stored(old);
  LogCapture capture;
  tasks->init();
  EXPECT_TRUE(capture.contains("date had 2026037")) << ::testing::PrintToString(capture.lines());
  expectAFreshDraw(tasks->getTaskInfo());
  EXPECT_EQ(persisted(), record(kToday, asJson(tasks->getTaskInfo())));
}

// --- reports and rewards on known tasks ---

class TodaysTasks : public DailyTasks {
 protected:
  void SetUp() override {
    // The base goes first, because stored() needs the clock and the data directory that it sets
    // up.
    DailyTasks::SetUp();
    stored(record(kToday, asJson({task(5), task(16), task(20)})));
    // stored() ends with a new controller, so init() has to run again. The planted date is
    // today's, so it loads these three tasks and draws none.
    tasks->init();
  }
};

TEST_F(TodaysTasks, CheckTaskCompletesTheTaskWithThatIdAndWritesAtOnce) {
  // This constant is the taskId of the task with idx 16, the second in the list.
  tasks->checkTask(DailyTaskController::TASK_REVIEW_3_CARDS);
  std::vector<DailyTaskVo> expected{task(5), task(16, true), task(20)};
  EXPECT_EQ(tasks->getTaskInfo(), expected);
  EXPECT_EQ(persisted()["tasks"], asJson(expected));
}

TEST_F(TodaysTasks, IdsThatAreNotTodaysChangeAndWriteNothing) {
  // The 16 is the idx of one of today's tasks, but checkTask() goes by taskId, so it must not
  // match either.
  for (int id :
       {DailyTaskController::TASK_GET_ALL_POTATOS, DailyTaskController::TASK_MAKE_CAKE, 16, 1000, 1021, 0, -1005}) {
    SCOPED_TRACE(id);
    auto store = withUnwrittenProbe();
    tasks->checkTask(id);
    EXPECT_EQ(tasks->getTaskInfo(), (std::vector<DailyTaskVo>{task(5), task(16), task(20)}));
    EXPECT_TRUE(store->dirty()) << "the record was written";
  }
}

// The review quiz reports at its third, fourth and later right answers; only the first report counts.
TEST_F(TodaysTasks, RepeatedReportsCountOnceAndWriteOnce) {
  // The first report and the reward both write the record, so they have to come before the probe
  // is set.
  tasks->checkTask(DailyTaskController::TASK_REVIEW_3_CARDS);
  tasks->doReward(16);
  auto store = withUnwrittenProbe();
  tasks->checkTask(DailyTaskController::TASK_REVIEW_3_CARDS);
  tasks->checkTask(DailyTaskController::TASK_REVIEW_3_CARDS);
  EXPECT_TRUE(store->dirty()) << "a repeated report wrote the record";
  EXPECT_EQ(tasks->getTaskInfo()[1], task(16, true, true)) << "a repeated report reset the reward";
}

TEST_F(TodaysTasks, DoRewardMarksTheIdxRewardedEvenWhenNotComplete) {
  // The flag is set without a look at complete, and this too is written at once. Such a task is
  // paid nothing, as the next test shows.
  tasks->doReward(20);
  std::vector<DailyTaskVo> expected{task(5), task(16), task(20, false, true)};
  EXPECT_EQ(tasks->getTaskInfo(), expected);
  EXPECT_EQ(persisted()["tasks"], asJson(expected));
}

TEST_F(TodaysTasks, DoRewardPaysADoneTaskOnceWithItsRecord) {
  // The balance starts at 3 and a task pays one coin, so one payment makes 4 and a second would
  // show as 5.
  GameData::money = ExNumber(3);
  tasks->checkTask(DailyTaskController::TASK_REVIEW_3_CARDS);
  EXPECT_EQ(tasks->doReward(16), DailyTaskController::kTaskCoins);
  EXPECT_EQ(GameData::money.getValue(), 4);
  EXPECT_EQ(tasks->doReward(16), 0) << "a coin is paid once";
  EXPECT_EQ(tasks->doReward(20), 0) << "an open task pays nothing";
  EXPECT_EQ(tasks->doReward(14), 0) << "nor one that is not today's";
  EXPECT_EQ(GameData::money.getValue(), 4);
  // The new run drops the open records, so the two lines below prove that the coin and the
  // rewarded flag both reached the database.
  newRun();
  EXPECT_EQ(rt::Store::open(GameData::STORE_NAME)->get("money"), 4);
  EXPECT_EQ(rt::Store::open(DailyTaskController::STORE_NAME)->get("tasks")[1], task(16, true, true).toJson());
  // The balance is a static field that outlives the fixture, so it is put back for the tests that
  // follow.
  GameData::money = ExNumber(0);
}

TEST_F(TodaysTasks, DoRewardIgnoresIdxsThatAreNotTodays) {
  // doReward() goes by idx, so a TASK_ constant, which is meant for checkTask(), finds nothing.
  // The 1 is a valid idx that is not in today's list, while 0 and 21 lie outside 1 to 20.
  for (int idx : {DailyTaskController::TASK_TRACE_A_LETTER, 1, 0, 21}) {
    SCOPED_TRACE(idx);
    auto store = withUnwrittenProbe();
    tasks->doReward(idx);
    EXPECT_EQ(tasks->getTaskInfo(), (std::vector<DailyTaskVo>{task(5), task(16), task(20)}));
    EXPECT_TRUE(store->dirty()) << "the record was written";
  }
}

TEST_F(DailyTasks, FewerThanThreeRecordsAreUsedAsFarAsTheyGo) {
  // One stored task of today's date is enough to count as a draw. The report for idx 5 lands, and
  // the two calls for idx 16 find no task and add none.
  stored(record(kToday, asJson({task(5)})));
  tasks->init();
  tasks->checkTask(DailyTaskController::TASK_COLOR_THE_UNICORN);
  tasks->checkTask(DailyTaskController::TASK_REVIEW_3_CARDS);
  tasks->doReward(16);
  EXPECT_EQ(tasks->getTaskInfo(), (std::vector<DailyTaskVo>{task(5, true)}));
  EXPECT_EQ(persisted(), record(kToday, asJson({task(5, true)})));
}

TEST_F(DailyTasks, BeforeInitThereAreNoTasksAndNothingIsWritten) {
  tasks->checkTask(DailyTaskController::TASK_FEED_RABBIT);
  tasks->doReward(14);
  EXPECT_TRUE(tasks->getTaskInfo().empty());
  EXPECT_EQ(tasks->date(), "");
  // An empty object means that not even the version or the date was written, so creating the
  // record is left to init().
  EXPECT_EQ(persisted(), json::object());
}

// --- midnight ---

// The draw happens only at start-up: a run that goes past midnight keeps the day's tasks, and reports after
// midnight still count for them; the next start draws the new day's tasks.
TEST_F(DailyTasks, ARunThatCrossesMidnightKeepsItsTasksUntilTheNextStart) {
  // Replaces the 10:00 start of the fixture, so that two minutes are enough to reach 00:01 on the
  // next day.
  ASSERT_TRUE(rt::WallClock::setStart("2026-03-07T23:59"));
  tasks->init();
  auto drawn = tasks->getTaskInfo();
  clock.advance(2 * kMinuteMs);
  ASSERT_EQ(rt::WallClock::dayText(rt::WallClock::localNow()), "2026-3-8");

  tasks->init();  // a second call in the run draws nothing
  tasks->checkTask(drawn[1].taskId);
  EXPECT_EQ(tasks->date(), kToday);
  // The local copy is brought in line with the report made after midnight; the other two tasks
  // must be unchanged.
  drawn[1].complete = true;
  EXPECT_EQ(tasks->getTaskInfo(), drawn);
  EXPECT_EQ(persisted(), record(kToday, asJson(drawn)));

  tasks->init();  // persisted() started the next run
  EXPECT_EQ(tasks->date(), "2026-3-8");
  expectAFreshDraw(tasks->getTaskInfo());
}
