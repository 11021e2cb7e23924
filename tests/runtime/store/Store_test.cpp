/*
 * Runs the record store against real SQLite files in a temporary folder and checks what a later
 * run reads back. A run is simulated within one process: the reset drops the store's state without
 * flushing, and setting the same folder again starts the next run, so whatever is found then came
 * from the file. Several tests spoil or lock the file through a second SQLite connection. The last
 * part starts this binary again as a child that flushes in a loop, kills it at a random moment,
 * and compares the file with the values the child had reported through a pipe.
 */
#include "runtime/store/Store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/DeepJson.h"
#include "tests/support/TempDir.h"

using namespace rt;
using nlohmann::json;

namespace {

std::string dbFile(const test::TempDir& dir) { return dir.file("store.sqlite"); }

// Runs SQL on the database file through a connection of its own, as another process would.
void sqlExec(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
  // The message is copied and the connection closed before the check, because a failed ASSERT
  // returns at once and would leave both behind.
  std::string message = err ? err : "";
  sqlite3_free(err);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Every (name, value) row of the database file.
std::vector<std::pair<std::string, std::string>> allRows(const std::string& path) {
  std::vector<std::pair<std::string, std::string>> rows;
  sqlite3* db = nullptr;
  // SQLite hands back a handle even when opening fails, so it is closed on this path too.
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    return rows;
  }
  sqlite3_stmt* s = nullptr;
  // If the statement cannot be prepared, for example because the table does not exist, s stays
  // null, finalizing it does nothing, and the result is empty.
  if (sqlite3_prepare_v2(db, "SELECT name, value FROM records", -1, &s, nullptr) == SQLITE_OK) {
    while (sqlite3_step(s) == SQLITE_ROW) {
      auto text = [&](int col) {
        const unsigned char* t = sqlite3_column_text(s, col);
        // A column holding SQL NULL comes back as a null pointer, from which a string must not be
        // built.
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
      };
      rows.emplace_back(text(0), text(1));
    }
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  return rows;
}

// Each test starts a fresh run on its own data dir.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Store::resetForTests();
    Store::setDataDir(dir.path());
  }
  void TearDown() override {
    Store::resetForTests();
    Store::setDataDir("");
  }
  // Ends the run without flushing and starts the next one on the same dir.
  void newRun() {
    Store::resetForTests();
    Store::setDataDir(dir.path());
  }

  test::TempDir dir;
};

}  // namespace

TEST_F(StoreTest, OneNameGivesOneRecordWithinARun) {
  auto a = Store::open("progress");
  auto b = Store::open("progress");
  auto other = Store::open("settings");
  // Compares the pointers, not the contents: both names lead to the same object, so a change
  // through one is seen through the other without a flush.
  EXPECT_EQ(a, b);
  EXPECT_NE(a, other);
  a->set("level", 3);
  EXPECT_EQ(b->get("level"), 3);
  EXPECT_FALSE(other->has("level"));
}

TEST_F(StoreTest, FlushedRecordIsReadBackInTheNextRun) {
  auto rec = Store::open("progress");
  rec->set("words", json::array({"apple", "pear"}));
  rec->data()["stars"] = 7;
  rec->set("gone", true);
  rec->remove("gone");
  EXPECT_TRUE(rec->dirty());
  ASSERT_TRUE(rec->flush());
  EXPECT_FALSE(rec->dirty());
  // Set after the flush and never written, so the exact comparison in the next run also proves
  // that it was lost, as was the removed "gone".
  rec->set("unflushed", 1);

  newRun();
  auto again = Store::open("progress");
  // rec is still held here, so its address cannot have been used again and differing pointers do
  // mean a new record.
  EXPECT_NE(again, rec);
  EXPECT_FALSE(again->dirty());
  // as_const picks the const form of data(), which reads without handing out a reference that
  // could be changed.
  EXPECT_EQ(std::as_const(*again).data(), json({{"words", {"apple", "pear"}}, {"stars", 7}}));
  // A record of the ended run can no longer reach the database.
  EXPECT_FALSE(rec->flush());
}

TEST_F(StoreTest, FlushAllAndShutdownWriteEveryChangedRecord) {
  Store::open("a")->set("n", 1);
  // This record is changed only through the reference that data() returns, with no call to set,
  // and flushAll still has to write it.
  Store::open("b")->data()["n"] = 2;
  Store::open("untouched");
  ASSERT_TRUE(Store::flushAll());
  // Nothing flushes this change explicitly. Reading 10 rather than 1 in the next run shows that
  // shutdown wrote it.
  Store::open("a")->set("n", 10);
  Store::shutdown();

  newRun();
  EXPECT_EQ(Store::open("a")->get("n"), 10);
  EXPECT_EQ(Store::open("b")->get("n"), 2);
  EXPECT_EQ(Store::open("untouched")->data(), json::object());
  EXPECT_EQ(Store::open("missing")->get("n", -1), -1);
}

TEST_F(StoreTest, FlushTogetherWritesAllTheRecordsOrNone) {
  auto a = Store::open("a"), b = Store::open("b");
  a->set("n", 1);
  b->set("n", 1);
  // Puts 1 in both rows, the state that the refused write below must leave in place.
  ASSERT_TRUE(Store::flushTogether({a, b}));
  // The database refuses the second row: the first one of the same write must not stay either.
  sqlExec(dbFile(dir), "CREATE TRIGGER refuse_b BEFORE INSERT ON records WHEN NEW.name = 'b' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  // The write would bring both rows to 2, but the trigger aborts the one for b. Both records stay
  // dirty, and the next run must find 1 and 1, not 2 and 1.
  a->set("n", 2);
  b->set("n", 2);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(Store::flushTogether({a, b}));
  ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(a->dirty());
  EXPECT_TRUE(b->dirty());
  newRun();
  EXPECT_EQ(Store::open("a")->get("n"), 1);
  EXPECT_EQ(Store::open("b")->get("n"), 1);
}

TEST_F(StoreTest, ClearEmptiesTheStoredRecord) {
  auto rec = Store::open("r");
  rec->set("x", 1);
  ASSERT_TRUE(rec->flush());
  // Clearing counts as a change like any other: it reaches the file only with the flush that
  // follows.
  rec->clear();
  ASSERT_TRUE(rec->flush());
  newRun();
  EXPECT_EQ(Store::open("r")->data(), json::object());
}

TEST_F(StoreTest, NamesAreStoredVerbatimWhateverTheyContain) {
  const std::vector<std::string> names = {"it's", "a\"b", "x'); DROP TABLE records; --", "", "\xe5\xad\x97"};
  // Each name stores its own index, so two names that ended up in one row would show as a wrong
  // number: if the last name replaced the first, "it's" would read 4 and not 0.
  for (size_t i = 0; i < names.size(); ++i) Store::open(names[i])->set("i", i);
  ASSERT_TRUE(Store::flushAll());
  newRun();
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(Store::open(names[i])->get("i"), i) << names[i];
}

TEST_F(StoreTest, StoredValueThatIsNotAnObjectIsReportedAndTreatedAsAbsent) {
  // Saving one record makes the store create its table, which the raw inserts below need.
  Store::open("seed")->set("x", 1);
  ASSERT_TRUE(Store::flushAll());
  Store::resetForTests();
  // Some of these are not valid JSON, while the array, the number and null are valid but not
  // objects. All must be treated the same way.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"truncated", "{\"a\": 1"}, {"garbage", "not json"}, {"array", "[1, 2]"},
      {"number", "42"},           {"empty", ""},           {"null", "null"},
      {"deep", test::deepJson(100000)},  // once crashed the app when the record was next written
  };
  for (const auto& [name, value] : cases) {
    // Name and value are pasted between single quotes without escaping, so a new case must not
    // contain a single quote.
    sqlExec(dbFile(dir), "INSERT OR REPLACE INTO records VALUES ('" + name + "', '" + value + "')");
  }

  newRun();
  for (const auto& [name, value] : cases) {
    ::testing::internal::CaptureStderr();
    // Captured for one open at a time, so that each report can be tied to the record it names.
    auto rec = Store::open(name);
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(rec->data(), json::object()) << name;
    EXPECT_NE(log.find("'" + name + "'"), std::string::npos) << "no report naming " << name << ": " << log;
    // The owner resets it; the reset value replaces the bad one.
    rec->set("reset", true);
  }
  ASSERT_TRUE(Store::flushAll());
  newRun();
  for (const auto& [name, value] : cases) EXPECT_EQ(Store::open(name)->get("reset"), true) << name;
}

TEST_F(StoreTest, UnwritableDirFailsFlushButKeepsTheRecordUsable) {
  // A folder cannot be made beneath a plain file, not even by root, so this fails whoever runs the
  // tests, which mere permissions would not.
  std::ofstream(dir.file("plain-file")) << "x";
  Store::resetForTests();
  Store::setDataDir(dir.file("plain-file") + "/sub");
  ::testing::internal::CaptureStderr();
  auto rec = Store::open("r");
  rec->set("kept", 5);
  // The result is kept and checked only after the capture has ended, so that a failure message
  // from gtest is not swallowed by it.
  bool flushed = rec->flush();
  std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(flushed);
  EXPECT_NE(log.find("plain-file"), std::string::npos) << log;
  EXPECT_TRUE(rec->dirty());
  EXPECT_EQ(rec->get("kept"), 5);

  // Once the database can be reached, the same record is written.
  Store::setDataDir(dir.path());
  // No reset came in between, so the record still belongs to the running store and carries its
  // unsaved value into the new folder.
  EXPECT_TRUE(rec->flush());
  newRun();
  EXPECT_EQ(Store::open("r")->get("kept"), 5);
}

TEST_F(StoreTest, LockedDatabaseFailsFlushUntilReleased) {
  auto rec = Store::open("r");
  rec->set("v", 1);
  ASSERT_TRUE(rec->flush());

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(dbFile(dir).c_str(), &other), SQLITE_OK);
  // An exclusive transaction on a second connection keeps the store from writing until it is
  // committed.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  rec->set("v", 2);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(rec->flush());
  std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("'r'"), std::string::npos) << log;
  EXPECT_TRUE(rec->dirty());
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  // Nothing is set again before this call: the failed flush left the record dirty, so repeating
  // the flush is enough to save the 2.
  EXPECT_TRUE(rec->flush());
  newRun();
  EXPECT_EQ(Store::open("r")->get("v"), 2);
}

TEST_F(StoreTest, InMemoryModeKeepsRecordsForTheRunOnly) {
  // The empty string and ":memory:" both select this mode. Flushing succeeds in it although no
  // file is made.
  for (const char* memory : {"", ":memory:"}) {
    Store::resetForTests();
    Store::setDataDir(memory);
    auto rec = Store::open("r");
    rec->set("v", 1);
    EXPECT_TRUE(rec->flush());
    EXPECT_EQ(Store::open("r")->get("v"), 1);
    Store::resetForTests();
    // The reset dropped the only copy, so the record opened now is a new one without the value.
    EXPECT_FALSE(Store::open("r")->has("v")) << "'" << memory << "'";
  }
  EXPECT_FALSE(std::filesystem::exists(dbFile(dir)));
}

// ---- Crash safety ------------------------------------------------------------------------------------
//
// The test binary re-executes itself with kChildDirEnv set; the child then, before main, writes a counter
// (and a bulky companion record) in a loop of flushes, reporting each flushed value on the pipe kChildFdEnv,
// until the parent kills it.

namespace {

constexpr const char* kChildDirEnv = "QUILL_STORE_CRASH_DIR";
constexpr const char* kChildFdEnv = "QUILL_STORE_CRASH_FD";
constexpr int kCrashRounds = 6;
constexpr int kChildLifetimeMs = 10000;  // a child whose parent died stops by itself
// 32768 bytes do not fit in one database page, so a flush has several pages to write and a kill
// has a better chance of landing in the middle.
constexpr int kBulkBytes = 32 * 1024;
constexpr int kFirstReportTimeoutMs = 5000;

// Returns false in the normal test process. With both variables set it never returns: the child
// ends by _exit or by the kill, so gtest does not start in it.
bool runCrashChildIfAsked() {
  const char* dir = std::getenv(kChildDirEnv);
  const char* fdText = std::getenv(kChildFdEnv);
  if (!dir || !fdText) return false;
  int fd = std::atoi(fdText);
  Store::setDataDir(dir);
  auto counter = Store::open("counter");
  auto bulk = Store::open("bulk");
  // Counting goes on from the stored value, so the numbers keep rising from round to round, which
  // the parent relies on.
  long long n = counter->get("n", 0).get<long long>();
  auto stop = std::chrono::steady_clock::now() + std::chrono::milliseconds(kChildLifetimeMs);
  while (std::chrono::steady_clock::now() < stop) {
    ++n;
    bulk->set("fill", std::string(kBulkBytes, static_cast<char>('a' + n % 26)));
    bulk->set("n", n);
    counter->set("n", n);
    // A number is reported only after both records are flushed, so each number on the pipe is a
    // promise about both. Bulk goes first, so a kill between the two leaves it one ahead of the
    // counter, never behind.
    if (bulk->flush() && counter->flush()) {
      if (write(fd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) break;
    }
  }
  _exit(0);
}

// A namespace-scope variable with a run-time initialiser is set before main, which is how the
// child takes over early.
[[maybe_unused]] const bool kIsCrashChild = runCrashChildIfAsked();

// Reads every complete counter value on the pipe until `deadline`; the largest one seen, or -1.
long long readReports(int fd, std::chrono::steady_clock::time_point deadline, bool stopAtFirst) {
  long long best = -1;
  while (true) {
    // The time left is worked out anew on each pass, so a steady stream of reports cannot push the
    // end past the deadline.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return best;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return best;
    long long v = 0;
    ssize_t got = read(fd, &v, sizeof v);
    if (got <= 0) return best;  // the child is gone
    if (got == static_cast<ssize_t>(sizeof v)) best = std::max(best, v);
    if (stopAtFirst && best >= 0) return best;
  }
}

// Starts this binary as a crash child writing into `dir`; returns its pid and the read end of its pipe.
std::pair<pid_t, int> startCrashChild(const std::string& dir) {
  int fds[2];
  if (pipe(fds) != 0) return {-1, -1};
  // Only the read end closes on exec. The write end has to stay open, because the child is given
  // its number in the environment.
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  std::string dirVar = std::string(kChildDirEnv) + "=" + dir;
  std::string fdVar = std::string(kChildFdEnv) + "=" + std::to_string(fds[1]);
  std::vector<char*> env;
  // The list holds pointers, not copies, so dirVar and fdVar must stay alive and unchanged until
  // execve. It is all built before the fork, leaving the child nothing to do but exec.
  for (char** e = environ; *e; ++e) env.push_back(*e);
  env.push_back(dirVar.data());
  env.push_back(fdVar.data());
  env.push_back(nullptr);
  // This link leads to the running binary whatever its path is. It is a writable array because
  // argv takes non-const pointers.
  char exe[] = "/proc/self/exe";
  char* argv[] = {exe, nullptr};
  pid_t pid = fork();
  if (pid == 0) {
    execve(exe, argv, env.data());
    _exit(127);
  }
  // If the parent kept its copy of the write end, reading would never reach the end of the pipe
  // after the child's death.
  close(fds[1]);
  return {pid, fds[0]};
}

}  // namespace

TEST_F(StoreTest, FlushedValuesSurviveAKilledProcess) {
  constexpr unsigned kSeed = 20240611;
  std::mt19937 rng(kSeed);
  std::uniform_int_distribution<int> killAfterMs(0, 60);
  long long lastFlushed = 0;
  for (int round = 0; round < kCrashRounds; ++round) {
    SCOPED_TRACE("seed " + std::to_string(kSeed) + ", round " + std::to_string(round));
    Store::resetForTests();  // the child owns the file while it runs
    auto [pid, fd] = startCrashChild(dir.path());
    ASSERT_GT(pid, 0);
    auto now = std::chrono::steady_clock::now();
    // Waits for the first report before the random delay starts, so the kill falls while the child
    // is writing and not while it is still starting.
    long long first = readReports(fd, now + std::chrono::milliseconds(kFirstReportTimeoutMs), true);
    long long seen = readReports(fd, std::chrono::steady_clock::now() + std::chrono::milliseconds(killAfterMs(rng)), false);
    kill(pid, SIGKILL);
    int status = 0;
    // Once the child has been waited for, it is certainly gone and its file locks with it, so the
    // file can be examined.
    waitpid(pid, &status, 0);
    // What the child wrote before it died is still in the pipe.
    long long rest = readReports(fd, std::chrono::steady_clock::now() + std::chrono::milliseconds(100), false);
    close(fd);
    ASSERT_GE(first, 0) << "the child never reported a flush";
    // A read that found nothing gives -1 and drops out here: 41, 57 and -1 make 57.
    long long reported = std::max({first, seen, rest});
    ASSERT_GT(reported, lastFlushed);

    for (const auto& [name, value] : allRows(dbFile(dir))) {
      // With exceptions turned off, a broken text parses to a discarded value, which is not an
      // object, so it fails the check without throwing.
      EXPECT_TRUE(json::parse(value, nullptr, false).is_object()) << name << " is not a JSON object after a kill";
    }
    newRun();
    long long stored = Store::open("counter")->get("n", -1).get<long long>();
    // More than was reported is fine: a child killed after flushing 58 but before writing it to
    // the pipe leaves 57 reported and 58 stored. Less would be a lost flush.
    EXPECT_GE(stored, reported);
    EXPECT_GE(Store::open("bulk")->get("n", -1).get<long long>(), reported);
    lastFlushed = stored;
  }
}
