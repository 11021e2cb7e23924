// A damaged or unwritable store file: nothing of it is deleted, the app plays on, and the child is told
// once when progress cannot be saved.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "runtime/log/LogCapture.h"
#include "runtime/store/Store.h"
#include "runtime/store/StoreDatabase.h"
#include "tests/support/TempDir.h"

using namespace rt;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

constexpr int kPageSize = 4096;
// 24576 bytes cannot fit in one page of 4096, so the file is sure to reach well past the second
// page, which one of the damages below overwrites.
constexpr int kBigRecordBytes = 6 * kPageSize;  // spreads the table over several pages
// Used as both the user id and the group id when the read-only test gives up root.
constexpr uid_t kNobody = 65534;

std::string readAll(const std::string& path) {
  // A file that cannot be opened reads as an empty string, not as an error.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeAll(const std::string& path, const std::string& bytes) {
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // the caller goes on.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The files beside the store whose name starts with "store.sqlite." (the ones moved aside).
std::vector<fs::path> keptFiles(const std::string& dir) {
  std::vector<fs::path> kept;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    // rfind with position 0 matches only at the start of the name. The live "store.sqlite" lacks
    // the trailing dot and is not counted, and leaving out the -wal and -shm side files makes one
    // moved database count once.
    if (name.rfind("store.sqlite.", 0) == 0 && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos)
      kept.push_back(entry.path());
  }
  return kept;
}

class StoreFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Store keeps its state in statics, so whatever an earlier test left must go before this
    // test's folder is set.
    Store::resetForTests();
    Store::setDataDir(dir.path());
    Store::setUnsavedHandler([this](const std::string& reason) { notices.push_back(reason); });
  }
  void TearDown() override {
    // The handler captures this fixture, so it is removed before the fixture is destroyed.
    Store::setUnsavedHandler(nullptr);
    Store::resetForTests();
    Store::setDataDir("");
  }
  // A run that saved a child's progress and ended cleanly.
  void saveProgress() {
    Store::open("quillmere_english_food")->set("cards", json::array({"apple", "pear"}));
    // This record is only bulk: without it the file could be too short for the page that one of
    // the damages overwrites.
    Store::open("filler")->set("text", std::string(kBigRecordBytes, 'x'));
    ASSERT_TRUE(Store::flushAll());
    Store::shutdown();
    Store::resetForTests();
  }
  void newRun() {
    Store::resetForTests();
    Store::setDataDir(dir.path());
  }
  std::string file() const { return dir.file(StoreDatabase::kFileName); }

  test::TempDir dir;
  std::vector<std::string> notices;
};

// One way to spoil the file. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores.
struct Damage {
  std::string name;
  std::string reason;  // the word in the kept file's name
  std::function<void(const std::string& file)> apply;
};

const std::vector<Damage> kDamages = {
    {"CutInHalf", "damaged",
     [](const std::string& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
    {"RandomBytes", "not-a-database",
     [](const std::string& f) {
       // The fixed seed gives the same bytes on every run. They replace the SQLite header too, so
       // the file is not recognised as a database at all, while its size stays the same.
       std::mt19937 rng(7);
       std::string bytes(fs::file_size(f), '\0');
       for (char& c : bytes) c = static_cast<char>(rng());
       writeAll(f, bytes);
     }},
    {"OnePageOverwritten", "damaged",
     [](const std::string& f) {
       std::string bytes = readAll(f);
       // Overwrites bytes 4096 to 8191, the second page, with a pattern that starts A5, A4, A7.
       // The first page with its header stays whole, so the file still looks like a database and
       // the damage lies inside it.
       for (int i = 0; i < kPageSize; ++i) bytes[kPageSize + i] = static_cast<char>(0xA5 ^ i);
       writeAll(f, bytes);
     }},
    {"TableOfAnotherShape", "foreign-table",
     [](const std::string& f) {
       // Builds a sound SQLite file whose records table has other columns than the store's.
       // Nothing is corrupt here, so only a check of the table's shape can tell it from a good
       // store.
       fs::remove(f);
       sqlite3* db = nullptr;
       sqlite3_open(f.c_str(), &db);
       sqlite3_exec(db, "CREATE TABLE records (id INTEGER PRIMARY KEY, payload BLOB, at TEXT NOT NULL)", nullptr,
                    nullptr, nullptr);
       sqlite3_exec(db, "INSERT INTO records VALUES (1, x'00ff', 'now')", nullptr, nullptr, nullptr);
       sqlite3_close(db);
     }},
};

// gtest finds this by argument lookup and prints the case's name where it would otherwise dump the
// struct's raw bytes.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class StoreDamageTest : public StoreFaultTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(StoreDamageTest, IsMovedAsideWholeAndAFreshStoreIsSaved) {
  saveProgress();
  GetParam().apply(file());
  // Read before the store is opened again, because that open moves the file away.
  std::string damaged = readAll(file());

  newRun();
  std::vector<std::string> log;
  std::shared_ptr<Store> food;
  {
    // The capture covers the open alone, so the single line expected below is the report of the
    // move and nothing logged later can add to it.
    LogCapture capture;
    food = Store::open("quillmere_english_food");
    log = capture.lines();
  }

  // The keys start from their defaults; the old file is kept, byte for byte, under a name saying why.
  EXPECT_EQ(food->data(), json::object());
  std::vector<fs::path> kept = keptFiles(dir.path());
  ASSERT_EQ(kept.size(), 1u) << ::testing::PrintToString(log);
  // The dot and the dash around the reason make it match as a whole word, as in
  // "store.sqlite.damaged-" followed by the rest of the name.
  EXPECT_NE(kept[0].filename().string().find("." + GetParam().reason + "-"), std::string::npos) << kept[0];
  EXPECT_EQ(readAll(kept[0].string()), damaged);
  ASSERT_EQ(log.size(), 1u) << ::testing::PrintToString(log);
  EXPECT_NE(log[0].find(kept[0].string()), std::string::npos) << "the log names the kept file: " << log[0];

  // The fresh store saves, the next run reads it, and nothing asks the child about it.
  food->set("cards", json::array({"egg"}));
  ASSERT_TRUE(food->flush());
  newRun();
  EXPECT_EQ(Store::open("quillmere_english_food")->get("cards"), json::array({"egg"}));
  // Still one kept file: the second run accepted the fresh store and did not move it aside as
  // well.
  EXPECT_EQ(keptFiles(dir.path()).size(), 1u);
  EXPECT_TRUE(notices.empty());
}

INSTANTIATE_TEST_SUITE_P(Store, StoreDamageTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return info.param.name; });

// Root reads and writes anything, so the read-only part runs in a child process as nobody.
void becomeNobodyIfRoot() {
  // The group has to change first, since a process that has given up root may no longer change its
  // group. A failed setuid exits with 90, which the test sees as a failure because it expects 0.
  if (geteuid() == 0 && setgid(kNobody) == 0 && setuid(kNobody) != 0) _exit(90);
}

TEST_F(StoreFaultTest, ReadOnlyFolderIsStillReadAndTheChildIsToldOnce) {
  saveProgress();
  // The file can be read but not written, and the folder takes no new, renamed or deleted files,
  // so the store can neither save nor move anything aside.
  chmod(file().c_str(), 0444);
  chmod(dir.path().c_str(), 0555);
  // The block runs in a child process whose memory the parent never sees, so each check reports by
  // exit code: 1 saved cards not read, 2 not exactly one notice on opening, 3 a flush claimed
  // success, 4 a further notice or log line, 5 the last change lost or no longer marked unsaved.
  EXPECT_EXIT(
      {
        becomeNobodyIfRoot();
        newRun();
        Store::setUnsavedHandler([this](const std::string& reason) { notices.push_back(reason); });
        auto food = Store::open("quillmere_english_food");
        if (food->get("cards") != json::array({"apple", "pear"})) _exit(1);
        if (notices.size() != 1 || notices[0].find("read") == std::string::npos) _exit(2);
        LogCapture capture;
        for (const char* card : {"egg", "milk", "rice"}) {
          food->set("last", card);
          if (food->flush()) _exit(3);
        }
        if (notices.size() != 1 || !capture.lines().empty()) _exit(4);
        if (food->get("last") != "rice" || !food->dirty()) _exit(5);
        _exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  // Gives the folder its write permission back so that it can be cleaned up. The file stays
  // read-only, which is enough for the checks that follow.
  chmod(dir.path().c_str(), 0755);
  newRun();
  EXPECT_EQ(Store::open("quillmere_english_food")->get("cards"), json::array({"apple", "pear"}));
  EXPECT_TRUE(keptFiles(dir.path()).empty());
}

TEST_F(StoreFaultTest, FailedWriteIsReportedOncePerCauseAndRetriedAtTheNextChange) {
  auto rec = Store::open("r");
  rec->set("v", 1);
  ASSERT_TRUE(rec->flush());

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  // Starts after the first good flush, so it holds only what the failures and the recovery log.
  LogCapture capture;
  // Three flushes fail for the same cause, the lock held by the other connection, yet they must
  // give one log line and one notice between them.
  for (int v = 2; v <= 4; ++v) {
    rec->set("v", v);
    EXPECT_FALSE(rec->flush());
  }
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // No reopening is needed after the lock is gone: the same record saves at its next change, and
  // that success is the second log line.
  rec->set("v", 5);
  EXPECT_TRUE(rec->flush());
  std::vector<std::string> log = capture.lines("Store");

  ASSERT_EQ(log.size(), 2u) << ::testing::PrintToString(log);
  EXPECT_NE(log[0].find("cannot be saved"), std::string::npos) << log[0];
  EXPECT_NE(log[1].find("saving works again"), std::string::npos) << log[1];
  EXPECT_EQ(notices.size(), 1u);
  newRun();
  EXPECT_EQ(Store::open("r")->get("v"), 5);
}

}  // namespace
