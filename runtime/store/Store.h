#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace rt {

// A named, persistent JSON record (a JSON object), kept in one SQLite database (StoreDatabase) in the
// data dir. Within a run, open(name) always returns the same record, so every owner of a name shares its
// data. Changes live in memory until flush() writes the record in one transaction; flushAll() (called by
// shutdown() at exit, and by a static destructor as a last resort) writes every record with unwritten
// changes. A stored value that is not a JSON object is reported once (a log line naming the record) and
// the record starts empty, so its owner resets it. A database file that is not a store is moved aside
// and a fresh one made (see StoreDatabase); one that can only be read is still read.
//
// A write that fails (unwritable dir, read-only file, full disk, locked file) makes flush() return false;
// the record stays usable in memory, stays dirty and is written by the next flush, so callers need not
// act on the result. Failures are reported by the store itself: one log line per cause (not per call),
// one line when saving works again, and, once per run, the unsaved handler (the app shows a dialog).
// Main thread only.
class Store {
 public:
  // The folder of the database file (created when missing). "" or ":memory:" keeps everything in an
  // in-memory database for the rest of the run (tests). Takes effect for the next database opening:
  // call it before the first open(), or after resetForTests().
  static void setDataDir(const std::string& path);
  // The user data dir: SDL's pref path for the app, else $XDG_DATA_HOME/quillmere, else
  // ~/.local/share/quillmere. Used when setDataDir was never called.
  static std::string defaultDataDir();

  // The record for `name` (never null), read from the database on its first opening in this run.
  static std::shared_ptr<Store> open(const std::string& name);
  // Writes every record with unwritten changes; false when any write failed.
  static bool flushAll();
  // Writes the given records in one transaction, so a kill never leaves one written without the others
  // (a claim and the coins it pays); true when the database holds all their current values. A record of
  // an ended run fails the whole write.
  static bool flushTogether(const std::vector<std::shared_ptr<Store>>& records);
  // flushAll(), then closes the database. Records stay usable; a later flush reopens it.
  static void shutdown();
  // Forgets every record without writing it and closes the database, as if the run had ended by a
  // kill: the next open() reads what was flushed. Records obtained before stay usable in memory but can
  // no longer be flushed (flush() returns false).
  static void resetForTests();
  // Called once per run, with a readable reason, at the first sign that progress cannot be saved
  // (a store that can only be read, or a failed write). Empty: log only.
  static void setUnsavedHandler(std::function<void(const std::string& reason)> handler);

  // The object a stored record's text holds, or nullopt with the reason (not JSON, nested too deep, not an
  // object): what open() does with the text it reads.
  static std::optional<nlohmann::json> parseRecord(const std::string& text, std::string* why = nullptr);

  const std::string& name() const { return name_; }
  // Mutable access to the whole object; counts as a change.
  nlohmann::json& data();
  const nlohmann::json& data() const { return data_; }
  // The value at `key`, or `fallback` when absent.
  nlohmann::json get(const std::string& key, const nlohmann::json& fallback = nullptr) const;
  void set(const std::string& key, nlohmann::json value);
  bool has(const std::string& key) const;
  void remove(const std::string& key);
  void clear();

  // True when the record has changes that are not in the database yet.
  bool dirty() const { return dirty_; }
  // Writes the record now; true when the database holds its current value.
  bool flush();

  // Made by open() only (public for make_shared).
  explicit Store(std::string name, nlohmann::json data, unsigned generation);

 private:
  std::string name_;
  nlohmann::json data_;
  std::string written_;  // the text last committed (or read), to skip writes that change nothing
  bool dirty_ = false;
  unsigned generation_;  // the run (see resetForTests) this record belongs to
};

}  // namespace rt
