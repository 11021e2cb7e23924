#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace rt {

// The SQLite file behind rt::Store: one table `records (name TEXT PRIMARY KEY, value TEXT)`.
// The file is opened in WAL mode with synchronous=FULL, so a committed write survives a killed process
// and a power cut alike; writes are rare (a record at a time), so the extra sync costs nothing noticeable.
// A busy database is waited on for at most kBusyTimeoutMs, then the call fails: the main thread never
// stalls for long. Not thread-safe: the store lives on the main thread.
//
// Opening never loses a child's progress and never leaves the app without a store:
// - A file that is not ours (not a database, damaged pages, or a `records` table of another shape) is
//   moved aside whole, with its journal files, to "<file>.<reason>-<YYYYMMDD-HHMMSS>" beside it, and a
//   fresh database is made; movedAside() names the kept file and one log line says what happened.
// - A file that can be read but not written (read-only file or folder) is opened read-only: reads work,
//   writes fail, and problem() says why.
// - When neither works (a damaged file that cannot be moved, a folder that cannot be reached), the object
//   stays closed and problem() says why. Only the move aside is logged here; the caller reports problems.
class StoreDatabase {
 public:
  static constexpr int kBusyTimeoutMs = 250;
  static constexpr const char* kFileName = "store.sqlite";
  static constexpr const char* kMemory = ":memory:";

  // `path` is a database file path or kMemory.
  explicit StoreDatabase(std::string path);
  ~StoreDatabase();
  StoreDatabase(const StoreDatabase&) = delete;
  StoreDatabase& operator=(const StoreDatabase&) = delete;

  bool isOpen() const { return db_ != nullptr; }
  const std::string& path() const { return path_; }
  // Why writes cannot be kept: "" when the file is open for writing.
  const std::string& problem() const { return problem_; }
  // Where a damaged file was moved by this opening ("" when none was).
  const std::string& movedAside() const { return movedAside_; }

  // The stored text of a record; nullopt when absent or when the read fails (logged).
  std::optional<std::string> read(const std::string& name);
  // Inserts or replaces the record in one transaction; "" when committed, else the reason (not logged:
  // the caller reports it once per cause).
  std::string write(const std::string& name, const std::string& value);
  // Inserts or replaces every (name, value) in one transaction: all of them are committed or none is
  // (a kill or a failure leaves the database as it was); "" when committed, else the reason.
  std::string writeAll(const std::vector<std::pair<std::string, std::string>>& records);

 private:
  enum class Outcome { Ready, Damaged, ReadOnly, Failed };

  Outcome openReadWrite();
  Outcome openReadOnly(bool immutable);
  Outcome check(bool writable);
  bool moveAside(const std::string& reason);
  void close();
  std::string error() const;

  std::string path_;
  sqlite3* db_ = nullptr;
  std::string problem_;
  std::string movedAside_;
  std::string damage_;  // what check() found wrong, for the move-aside name and the log
};

}  // namespace rt
