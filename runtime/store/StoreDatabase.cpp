/*
 * Opens the database in stages, falling back a step at a time: read-write first, then a fresh file
 * once a damaged one has been moved aside, then read-only, then closed. The constructor drives
 * this through the Outcome that openReadWrite(), openReadOnly() and check() return. Two fields
 * carry the result to later calls: db_ is null when nothing could be opened, and a non-empty
 * problem_ makes write() and writeAll() refuse even while reads work.
 */
#include "runtime/store/StoreDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <memory>
#include <vector>

#include "runtime/log/Log.h"

namespace rt {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS records (name TEXT PRIMARY KEY, value TEXT NOT NULL)";
constexpr const char* kSelect = "SELECT value FROM records WHERE name = ?1";
// One statement, so one transaction: the row is replaced whole or not at all.
constexpr const char* kUpsert = "INSERT OR REPLACE INTO records (name, value) VALUES (?1, ?2)";
// Reads every page: a file cut short or damaged in one page fails here, not at the moment a card is won.
constexpr const char* kQuickCheck = "PRAGMA quick_check(1)";
constexpr const char* kColumns = "SELECT name FROM pragma_table_info('records') ORDER BY cid";
constexpr const char* kOurColumns[] = {"name", "value"};  // constant: stores open from static initialisers too
// Files that belong to the database and move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

struct StatementCloser {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

// Returns null when the SQL cannot be compiled; the cause stays on the connection, where error()
// and sqlite3_errcode() find it.
Statement prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
    sqlite3_finalize(s);
    return nullptr;
  }
  return Statement(s);
}

bool bindText(sqlite3_stmt* s, int index, const std::string& text) {
  // The length is passed explicitly, so the text is not cut at an embedded zero byte.
  // SQLITE_TRANSIENT makes SQLite take its own copy, so the string need not outlive this call.
  return sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

bool isDamage(int rc) {
  // Extended result codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and
  // 267 & 0xff gives 11, SQLITE_CORRUPT.
  rc &= 0xff;
  return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

// The word a moved-aside file's name gives for its fault.
const char* damageWord(int rc) { return (rc & 0xff) == SQLITE_NOTADB ? "not-a-database" : "damaged"; }

bool isReadOnly(int rc) {
  rc &= 0xff;
  return rc == SQLITE_READONLY || rc == SQLITE_CANTOPEN || rc == SQLITE_PERM || rc == SQLITE_AUTH;
}

// A file: URI for sqlite3_open_v2, with the characters that URIs reserve escaped.
std::string fileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  // Unsigned, so that UTF-8 bytes from 0x80 up do not compare as below ' ' and pass through
  // unchanged. "a?b" becomes "a%3Fb"; a literal '%' is escaped too, or SQLite would decode what
  // follows it.
  for (unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#' || c < ' ') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri + "?" + query;
}

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

StoreDatabase::StoreDatabase(std::string path) : path_(std::move(path)) {
  if (path_ == kMemory) {
    // An in-memory database has no file to move aside or to reopen for reading, so any failure
    // simply leaves it closed.
    if (openReadWrite() != Outcome::Ready) close();
    return;
  }
  Outcome outcome = openReadWrite();
  if (outcome == Outcome::Damaged) {
    std::string damage = damage_;
    // The connection is closed before the rename, so this object no longer holds the file while it
    // moves.
    close();
    if (!moveAside(damage)) return;
    // Tried once more only: if the second opening also reports damage, nothing else is moved and
    // the object ends up closed.
    outcome = openReadWrite();
  }
  if (outcome == Outcome::ReadOnly) {
    // Kept now because openReadOnly() may overwrite problem_, and the final message needs the
    // reason writing failed.
    std::string why = problem_;
    close();
    // The ordinary read-only opening comes first because it still respects locks; the immutable
    // one does not, so it is the last resort.
    outcome = openReadOnly(false);
    if (outcome != Outcome::Ready) {
      close();
      outcome = openReadOnly(true);
    }
    if (outcome == Outcome::Ready) {
      // An open handle together with a non-empty problem_ is the read-only state: read() works and
      // write() returns this text.
      problem_ = "it can be read but not written (" + why + ")";
      return;
    }
  }
  if (outcome != Outcome::Ready) close();
}

StoreDatabase::~StoreDatabase() { close(); }

StoreDatabase::Outcome StoreDatabase::openReadWrite() {
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  // SQLite normally hands back a connection even when opening fails, so error() can read its
  // message, and the caller must still close it.
  int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    problem_ = "cannot open it: " + error();
    // A missing file in an unreachable folder gives the same kind of code as an unreadable one,
    // but leaves nothing to read, so it counts as Failed.
    bool exists = std::filesystem::exists(path_);
    return isReadOnly(rc) && exists ? Outcome::ReadOnly : Outcome::Failed;
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // SQLite opens lazily, so a file that is not a database may pass the call above and be found out
  // only here.
  return check(true);
}

StoreDatabase::Outcome StoreDatabase::openReadOnly(bool immutable) {
  // immutable: a WAL file in a folder where no shared-memory file can be made is read without locks.
  std::string uri = fileUri(path_, immutable ? "mode=ro&immutable=1" : "mode=ro");
  int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(uri.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    problem_ = "cannot open it to read: " + error();
    return Outcome::Failed;
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  Outcome outcome = check(false);
  if (outcome == Outcome::Damaged) problem_ = "it is damaged (" + damage_ + ") and cannot be moved aside";
  return outcome;
}

// The order matters: page check and table shape come first and write no records, so the journal
// mode and the table are touched only once the file is known to be ours. A read-only opening stops
// before those steps.
StoreDatabase::Outcome StoreDatabase::check(bool writable) {
  std::string verdict;
  if (Statement s = prepare(db_, kQuickCheck)) {
    int rc = sqlite3_step(s.get());
    if (rc == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(s.get(), 0);
      verdict = text ? reinterpret_cast<const char*>(text) : "";
    } else if (isDamage(rc)) {
      damage_ = damageWord(rc);
      return Outcome::Damaged;
    }
  } else if (isDamage(sqlite3_errcode(db_))) {
    damage_ = damageWord(sqlite3_errcode(db_));
    return Outcome::Damaged;
  }
  if (verdict != "ok") {
    // No verdict means the check never answered, for instance because another process held a lock
    // past the timeout. That is not damage, so the file must not be moved aside.
    if (verdict.empty()) {
      problem_ = "cannot read it: " + error();
      return isReadOnly(sqlite3_errcode(db_)) ? Outcome::ReadOnly : Outcome::Failed;
    }
    damage_ = "damaged";
    return Outcome::Damaged;
  }
  std::vector<std::string> columns;
  if (Statement s = prepare(db_, kColumns)) {
    while (sqlite3_step(s.get()) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(s.get(), 0);
      columns.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
  }
  // Column names must match in number and order: "value, name" counts as foreign. An empty list
  // means there is no table yet, which a writable opening creates below.
  if (!columns.empty() && !std::equal(columns.begin(), columns.end(), std::begin(kOurColumns), std::end(kOurColumns))) {
    damage_ = "foreign-table";
    return Outcome::Damaged;
  }
  if (!writable) {
    if (!columns.empty()) return Outcome::Ready;
    problem_ = "it holds no records and cannot be written";
    return Outcome::Failed;
  }

  // journal_mode answers with the mode it is in: anything but "wal" means the folder takes no new file.
  // An in-memory database stays in "memory" mode.
  std::string mode;
  if (Statement s = prepare(db_, "PRAGMA journal_mode=WAL"); s && sqlite3_step(s.get()) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(s.get(), 0);
    mode = text ? reinterpret_cast<const char*>(text) : "";
  }
  if (mode != "wal" && mode != "memory") {
    problem_ = "cannot switch to WAL: " + error();
    return Outcome::ReadOnly;
  }
  // The synchronous setting belongs to the connection, not to the file, so it is set at every
  // opening.
  for (const char* sql : {"PRAGMA synchronous=FULL", kCreateTable}) {
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      problem_ = std::string("cannot prepare the records table: ") + error();
      if (isDamage(rc)) {
        damage_ = "damaged";
        return Outcome::Damaged;
      }
      return isReadOnly(rc) ? Outcome::ReadOnly : Outcome::Failed;
    }
  }
  // Clearing this is what lets write() through.
  problem_.clear();
  return Outcome::Ready;
}

bool StoreDatabase::moveAside(const std::string& reason) {
  namespace fs = std::filesystem;
  std::string target = path_ + "." + reason + "-" + timestamp();
  std::error_code ec;
  // The time has a resolution of one second, so a second file moved within it gets "-2", then
  // "-3". Without this the rename could replace a file kept earlier.
  for (int n = 2; fs::exists(target, ec); ++n) target = path_ + "." + reason + "-" + timestamp() + "-" + std::to_string(n);
  fs::rename(path_, target, ec);
  if (ec) {
    problem_ = "it is damaged (" + reason + ") and cannot be moved aside: " + ec.message();
    return false;
  }
  // SQLite finds these files by adding the suffix to the database's name, so they take the new
  // name too. A "-wal" left behind would sit beside the fresh database, and the kept file would
  // lack its latest commits.
  for (const char* companion : kCompanions) {
    std::error_code ignored;
    if (fs::exists(path_ + companion, ignored)) fs::rename(path_ + companion, target + companion, ignored);
  }
  movedAside_ = target;
  logWarning("Store", path_, " could not be read as a store (", reason, "); kept as ", target, ", a fresh store starts");
  return true;
}

void StoreDatabase::close() {
  // Statements live only inside single calls and are finalized by then; sqlite3_close() would
  // refuse while one was still open.
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

std::string StoreDatabase::error() const { return db_ ? sqlite3_errmsg(db_) : "out of memory"; }

std::optional<std::string> StoreDatabase::read(const std::string& name) {
  if (!db_) return std::nullopt;
  Statement s = prepare(db_, kSelect);
  // A failed prepare or bind is turned into an error code, so it takes the same logged path as a
  // failed step.
  int rc = s && bindText(s.get(), 1, name) ? sqlite3_step(s.get()) : SQLITE_ERROR;
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) {
    logError("Store", path_, ": cannot read record '", name, "': ", error());
    return std::nullopt;
  }
  const unsigned char* text = sqlite3_column_text(s.get(), 0);
  // Asked for after the text, so it is the byte count of that UTF-8 form; building the string from
  // it keeps embedded zero bytes.
  int bytes = sqlite3_column_bytes(s.get(), 0);
  if (!text) return std::string();
  return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes));
}

std::string StoreDatabase::write(const std::string& name, const std::string& value) {
  if (!db_) return problem_.empty() ? "the database is not open" : problem_;
  if (!problem_.empty()) return problem_;
  Statement s = prepare(db_, kUpsert);
  if (!s || !bindText(s.get(), 1, name) || !bindText(s.get(), 2, value)) return error();
  // Called alone, this step commits by itself; called from writeAll(), it joins the transaction
  // already open there.
  if (sqlite3_step(s.get()) != SQLITE_DONE) return error();
  return "";
}

std::string StoreDatabase::writeAll(const std::vector<std::pair<std::string, std::string>>& records) {
  if (!db_) return problem_.empty() ? "the database is not open" : problem_;
  if (!problem_.empty()) return problem_;
  // IMMEDIATE takes the write lock at once, so a busy database fails here, before any row has
  // changed.
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return error();
  for (const auto& [name, value] : records) {
    std::string failure = write(name, value);
    if (!failure.empty()) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return failure;
    }
  }
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return "";
  // The message is copied before the rollback, which would replace it on the connection.
  std::string failure = error();
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return failure;
}

}  // namespace rt
