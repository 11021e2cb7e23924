#include "runtime/store/StoreDatabase.h"

#include <sqlite3.h>

#include <memory>

#include "runtime/log/Log.h"

namespace rt {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS records (name TEXT PRIMARY KEY, value TEXT NOT NULL)";
constexpr const char* kSelect = "SELECT value FROM records WHERE name = ?1";
// One statement, so one transaction: the row is replaced whole or not at all.
constexpr const char* kUpsert = "INSERT OR REPLACE INTO records (name, value) VALUES (?1, ?2)";

struct StatementCloser {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

Statement prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
    sqlite3_finalize(s);
    return nullptr;
  }
  return Statement(s);
}

bool bindText(sqlite3_stmt* s, int index, const std::string& text) {
  return sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

}  // namespace

StoreDatabase::StoreDatabase(std::string path) : path_(std::move(path)) {
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    fail("cannot open the database");
    sqlite3_close(db_);
    db_ = nullptr;
    return;
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // journal_mode answers with a row; exec ignores it. An in-memory database stays in "memory" mode.
  bool ready = exec("PRAGMA journal_mode=WAL", "cannot switch to WAL") &&
               exec("PRAGMA synchronous=FULL", "cannot set synchronous") &&
               exec(kCreateTable, "cannot create the records table");
  if (!ready) {
    sqlite3_close(db_);
    db_ = nullptr;
  }
}

StoreDatabase::~StoreDatabase() {
  if (db_) sqlite3_close(db_);
}

std::optional<std::string> StoreDatabase::read(const std::string& name) {
  if (!db_) return std::nullopt;
  Statement s = prepare(db_, kSelect);
  if (!s || !bindText(s.get(), 1, name)) {
    fail("cannot prepare a read", name);
    return std::nullopt;
  }
  int rc = sqlite3_step(s.get());
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) {
    fail("cannot read", name);
    return std::nullopt;
  }
  const unsigned char* text = sqlite3_column_text(s.get(), 0);
  int bytes = sqlite3_column_bytes(s.get(), 0);
  if (!text) return std::string();
  return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes));
}

bool StoreDatabase::write(const std::string& name, const std::string& value) {
  if (!db_) {
    logError("Store", path_, ": database not open; record '", name, "' not written");
    return false;
  }
  Statement s = prepare(db_, kUpsert);
  if (!s || !bindText(s.get(), 1, name) || !bindText(s.get(), 2, value)) {
    fail("cannot prepare a write", name);
    return false;
  }
  if (sqlite3_step(s.get()) != SQLITE_DONE) {
    fail("cannot write", name);
    return false;
  }
  return true;
}

bool StoreDatabase::writeAll(const std::vector<std::pair<std::string, std::string>>& records) {
  if (!db_) {
    logError("Store", path_, ": database not open; ", records.size(), " records not written");
    return false;
  }
  if (!exec("BEGIN IMMEDIATE", "cannot begin a transaction")) return false;
  for (const auto& [name, value] : records) {
    if (!write(name, value)) {
      exec("ROLLBACK", "cannot roll back");
      return false;
    }
  }
  if (exec("COMMIT", "cannot commit")) return true;
  exec("ROLLBACK", "cannot roll back");
  return false;
}

bool StoreDatabase::exec(const char* sql, const char* what) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  fail(what);
  return false;
}

void StoreDatabase::fail(const char* what, const std::string& record) const {
  const char* reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
  if (record.empty()) {
    logError("Store", path_, ": ", what, ": ", reason);
  } else {
    logError("Store", path_, ": ", what, " record '", record, "': ", reason);
  }
}

}  // namespace rt
