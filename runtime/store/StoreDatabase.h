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
// stalls for long. Every failure is logged with the file (and record) it concerns. Not thread-safe: the
// store lives on the main thread.
class StoreDatabase {
 public:
  static constexpr int kBusyTimeoutMs = 250;
  static constexpr const char* kFileName = "store.sqlite";
  static constexpr const char* kMemory = ":memory:";

  // `path` is a database file path or kMemory. Opening creates the file and the table when missing;
  // on failure the object stays closed (isOpen() false) and the reason is logged.
  explicit StoreDatabase(std::string path);
  ~StoreDatabase();
  StoreDatabase(const StoreDatabase&) = delete;
  StoreDatabase& operator=(const StoreDatabase&) = delete;

  bool isOpen() const { return db_ != nullptr; }
  const std::string& path() const { return path_; }

  // The stored text of a record; nullopt when absent or when the read fails (logged).
  std::optional<std::string> read(const std::string& name);
  // Inserts or replaces the record in one transaction; false (logged) when it could not be committed.
  bool write(const std::string& name, const std::string& value);
  // Inserts or replaces every (name, value) in one transaction: all of them are committed or none is
  // (a kill or a failure leaves the database as it was); false (logged) when it could not be committed.
  bool writeAll(const std::vector<std::pair<std::string, std::string>>& records);

 private:
  bool exec(const char* sql, const char* what);
  void fail(const char* what, const std::string& record = {}) const;

  std::string path_;
  sqlite3* db_ = nullptr;
};

}  // namespace rt
