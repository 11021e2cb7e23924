/*
 * Maps record names to shared in-memory JSON objects and writes them to a database that is opened
 * only when needed. Opening a record parses its stored text and remembers it; flushing serialises
 * the data, compares it with that text and writes only on a difference. One registry holds the
 * records, the connection, the failure state and a generation number that marks which run a record
 * belongs to. A failed write leaves the record dirty, so a later flush tries again.
 */
#include "runtime/store/Store.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "runtime/json/JsonReader.h"
#include "runtime/log/Log.h"
#include "runtime/store/StoreDatabase.h"

namespace rt {

namespace {

// Part of every default data path, so changing it makes the app look for its records in another
// folder.
constexpr const char* kAppName = "quillmere";

// The records of the run and the database they are written to.
struct Registry {
  // Unset selects the default dir, while an empty string selects the in-memory database.
  std::optional<std::string> dataDir;
  std::unique_ptr<StoreDatabase> db;
  // Shared ownership here keeps a record and its unwritten changes alive after its users let go,
  // so flushAll can still reach it.
  std::map<std::string, std::shared_ptr<Store>> records;
  unsigned generation = 1;
  std::function<void(const std::string&)> onUnsaved;
  std::string reported;    // the cause of the last failure reported, "" while saving works
  std::string openFailure; // why the database could not be opened at the last try
  bool noticeGiven = false;

  // The open database, opened on demand; null (the failure reported) when it cannot be opened.
  StoreDatabase* database() {
    if (db && db->isOpen()) return db.get();
    db = std::make_unique<StoreDatabase>(databasePath());
    openFailure = db->problem();
    // Reported even when the database did open, as with one that can only be read; such a database
    // is still returned below.
    if (!openFailure.empty()) report(openFailure, "");
    if (db->isOpen()) return db.get();
    // Dropping the failed object makes the next call try again from scratch.
    db.reset();
    return nullptr;
  }

  // Logs a cause of lost saving once, until saving works again or the cause changes.
  void report(const std::string& cause, const std::string& record) {
    // A full disk hit by ten flushes logs one line; a different cause logs another.
    if (cause == reported) return;
    reported = cause;
    std::string file = databasePath();
    std::string what = record.empty() ? std::string("progress") : "record '" + record + "'";
    logError("Store", what, " cannot be saved to ", file, ": ", cause, "; kept in memory and retried at the next change");
    if (!noticeGiven && onUnsaved) {
      // Set only when a handler exists, and before the call, so a handler that triggers another
      // failure is not called again.
      noticeGiven = true;
      onUnsaved("Progress cannot be saved to " + file + ": " + cause);
    }
  }

  void recovered(const std::string& record) {
    if (reported.empty()) return;
    // Forgetting the cause lets the same failure be logged again later. noticeGiven stays set, so
    // the handler is not called a second time.
    reported.clear();
    logWarning("Store", "saving works again: record '", record, "' written to ", databasePath());
  }

  std::string databasePath() const {
    std::string dir = dataDir ? *dataDir : Store::defaultDataDir();
    if (dir.empty() || dir == StoreDatabase::kMemory) return StoreDatabase::kMemory;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);  // a failure shows as the database's open failure
    return (std::filesystem::path(dir) / StoreDatabase::kFileName).string();
  }
};

// Never destroyed, so records stay reachable from every static destructor of the app.
Registry& registry() {
  static Registry* r = new Registry;
  return *r;
}

// The last-resort flush for an app that never called Store::shutdown().
struct ExitFlush {
  ~ExitFlush() { Store::shutdown(); }
} exitFlush;

// The record's text serialised for the database; invalid UTF-8 in strings is replaced, never thrown.
std::string serialise(const nlohmann::json& value) {
  // Compact output with the library's sorted keys gives equal objects equal text, which the
  // comparison with written_ relies on.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void Store::setDataDir(const std::string& path) {
  Registry& r = registry();
  r.dataDir = path;
  // Only the connection is dropped. Records already opened stay in the registry and are not read
  // again from the new place.
  r.db.reset();
}

std::string Store::defaultDataDir() {
  // The path is copied before SDL's buffer is released with SDL_free.
  if (char* pref = SDL_GetPrefPath("", kAppName)) {
    std::string dir = pref;
    SDL_free(pref);
    return dir;
  }
  // An empty variable counts as unset; otherwise the path would become relative to the working
  // directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return (std::filesystem::path(xdg) / kAppName).string();
  }
  const char* home = std::getenv("HOME");
  return (std::filesystem::path(home ? home : ".") / ".local" / "share" / kAppName).string();
}

std::shared_ptr<Store> Store::open(const std::string& name) {
  Registry& r = registry();
  if (auto it = r.records.find(name); it != r.records.end()) return it->second;

  nlohmann::json data = nlohmann::json::object();
  // Stays empty for an absent or unusable record. Serialised JSON is never empty, so the first
  // flush writes even a bare {}.
  std::string written;
  if (StoreDatabase* db = r.database()) {
    if (std::optional<std::string> text = db->read(name)) {
      std::string why;
      std::optional<nlohmann::json> parsed = parseRecord(*text, &why);
      if (parsed) {
        data = std::move(*parsed);
        written = std::move(*text);
      } else {
        logWarning("Store", "record '", name, "' does not hold a usable JSON object (", why, "); treated as absent");
      }
    }
  }
  auto record = std::make_shared<Store>(name, std::move(data), r.generation);
  record->written_ = std::move(written);
  r.records.emplace(name, record);
  return record;
}

std::optional<nlohmann::json> Store::parseRecord(const std::string& text, std::string* why) {
  std::optional<nlohmann::json> parsed = readJson(text, why);
  if (parsed && !parsed->is_object()) {
    if (why) *why = "not an object";
    return std::nullopt;
  }
  return parsed;
}

bool Store::flushAll() {
  bool ok = true;
  for (auto& [name, record] : registry().records) {
    // One failure does not stop the loop; the remaining dirty records still get their attempt.
    if (record->dirty() && !record->flush()) ok = false;
  }
  return ok;
}

bool Store::flushTogether(const std::vector<std::shared_ptr<Store>>& records) {
  Registry& r = registry();
  std::vector<std::pair<std::string, std::string>> rows;
  std::vector<std::pair<Store*, std::string>> changed;
  for (const auto& record : records) {
    if (!record) continue;
    // Checked while the rows are gathered, before the database is touched, so one outdated record
    // means nothing is written.
    if (record->generation_ != r.generation) {
      logError("Store", "record '", record->name_, "' belongs to an ended run; not written");
      return false;
    }
    std::string text = serialise(record->data_);
    if (text == record->written_) {
      record->dirty_ = false;
      continue;
    }
    // The row takes a copy because the next line moves the text into changed, where it waits to
    // become written_ after the commit.
    rows.emplace_back(record->name_, text);
    changed.emplace_back(record.get(), std::move(text));
  }
  // With nothing changed, the call succeeds without opening the database.
  if (rows.empty()) return true;
  StoreDatabase* db = r.database();
  std::string failure = db ? db->writeAll(rows) : r.openFailure;
  if (!failure.empty()) {
    r.report(failure, rows.front().first);
    return false;
  }
  r.recovered(rows.front().first);
  // Updated only after the whole write succeeded; on failure every changed record keeps its old
  // written_ text and can be retried.
  for (auto& [record, text] : changed) {
    record->written_ = std::move(text);
    record->dirty_ = false;
  }
  return true;
}

void Store::shutdown() {
  // Must come before the reset, as a flush afterwards would open the database again.
  flushAll();
  registry().db.reset();
}

void Store::resetForTests() {
  Registry& r = registry();
  r.records.clear();
  r.db.reset();
  r.reported.clear();
  r.openFailure.clear();
  r.noticeGiven = false;
  // Records still held by callers keep the old number, which is how flush() recognises and refuses
  // them. The data dir and the unsaved handler are kept.
  ++r.generation;
}

void Store::setUnsavedHandler(std::function<void(const std::string& reason)> handler) {
  registry().onUnsaved = std::move(handler);
}

Store::Store(std::string name, nlohmann::json data, unsigned generation)
    : name_(std::move(name)), data_(std::move(data)), generation_(generation) {}

nlohmann::json& Store::data() {
  // Marked at the time of the call, even if the caller only reads. A reference kept past a flush
  // can change data without setting the flag, and flushAll would skip it, so call data() again for
  // each change.
  dirty_ = true;
  return data_;
}

nlohmann::json Store::get(const std::string& key, const nlohmann::json& fallback) const {
  if (!data_.is_object()) return fallback;
  auto it = data_.find(key);
  // A stored null counts as present and is returned instead of the fallback.
  return it == data_.end() ? fallback : *it;
}

void Store::set(const std::string& key, nlohmann::json value) {
  // data() lets callers replace the whole value; indexing an array or number by key would throw,
  // so a non-object is replaced first.
  if (!data_.is_object()) data_ = nlohmann::json::object();
  data_[key] = std::move(value);
  dirty_ = true;
}

bool Store::has(const std::string& key) const { return data_.is_object() && data_.contains(key); }

void Store::remove(const std::string& key) {
  // Removing an absent key leaves the record clean.
  if (data_.is_object() && data_.erase(key) > 0) dirty_ = true;
}

void Store::clear() {
  data_ = nlohmann::json::object();
  dirty_ = true;
}

bool Store::flush() {
  Registry& r = registry();
  if (generation_ != r.generation) {
    logError("Store", "record '", name_, "' belongs to an ended run; not written");
    return false;
  }
  std::string text = serialise(data_);
  // If coins go from 5 to 6 and back to 5, the text matches and the flag is cleared without a
  // write.
  if (text == written_) {
    dirty_ = false;
    return true;
  }
  StoreDatabase* db = r.database();
  // An empty string means success. Without a database, the reason stored by the failed opening is
  // used.
  std::string failure = db ? db->write(name_, text) : r.openFailure;
  if (!failure.empty()) {
    r.report(failure, name_);
    return false;
  }
  r.recovered(name_);
  written_ = std::move(text);
  dirty_ = false;
  return true;
}

}  // namespace rt
