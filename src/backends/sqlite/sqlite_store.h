// The saved integers in an SQLite database file: the game's KeyValueStore on a desktop.
//
// Every value is read into memory when the file is opened; reads never touch the disk. Writes mark
// their key dirty and Commit() writes all dirty keys in one transaction (a frame's writes land
// whole or not at all); a Commit() with nothing dirty does no I/O. The file is in WAL mode with
// synchronous=FULL: once Commit() returns true the writes survive a crash or a power cut, and a
// commit costs one append and one fsync of the log. A rollback journal would be as safe but needs
// a journal file made, synced and removed plus a sync of the database for every commit, and the
// commit runs on the main thread at the end of a frame.
//
// A file that is not our database is never deleted or overwritten: it is moved aside (see
// MoveAside) and the store starts empty. A place that cannot be written gives a MemoryStore.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/key_value_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace lw {

class SqliteStore final : public KeyValueStore {
 public:
  struct Options {
    // How long a write waits for another connection's write to finish before the commit fails
    // (and is retried at the next one). Only a second copy of the game can make it wait, and the
    // data folder lock keeps that away, so this only bounds the damage of a stray one.
    int busyTimeoutMs = 1000;
  };
  struct OpenResult {
    // Never null: a SqliteStore when `saved`, otherwise a MemoryStore for this session.
    std::unique_ptr<KeyValueStore> store;
    bool saved = false;
    // The error line already written to the log (empty when there was none).
    std::string error;
    // Where a damaged file was moved to (empty when nothing was moved).
    std::filesystem::path movedTo;
  };

  // The file's name in the data folder.
  static constexpr const char* kFileName = "lanewise.db";

  // Opens or creates the database at `path`; the folder must exist. Logs every problem itself.
  static OpenResult Open(const std::filesystem::path& path, Options options);
  static OpenResult Open(const std::filesystem::path& path) { return Open(path, Options{}); }

  // Commits what is pending (a failure is logged like any other) and closes the file.
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  std::int32_t GetInt(const std::string& key) const override;
  void SetInt(const std::string& key, std::int32_t value) override;
  bool HasKey(const std::string& key) const override;
  std::map<std::string, std::int32_t> All() const override;
  bool Commit() override;

  const std::filesystem::path& path() const { return path_; }
  // Keys written since the last successful commit.
  std::size_t PendingCount() const { return dirty_.size(); }

 private:
  struct CloseDb {
    void operator()(sqlite3* db) const;
  };
  struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Db = std::unique_ptr<sqlite3, CloseDb>;
  using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;
  struct Attempt;

  SqliteStore(std::filesystem::path path, Db db, std::map<std::string, std::int32_t> values);
  static Attempt OpenOnce(const std::filesystem::path& path, const Options& options);
  bool Prepare();
  bool Step(sqlite3_stmt* statement);
  void ReportFailure(const std::string& what);

  std::filesystem::path path_;
  std::map<std::string, std::int32_t> values_;
  std::set<std::string> dirty_;
  // Statements are declared after the connection so that they are finalized before it closes.
  Db db_;
  Statement begin_;
  Statement upsert_;
  Statement commit_;
  Statement rollback_;
  // Set after a failed commit, so that a full disk writes one error line and not one per frame.
  bool failing_ = false;
};

}  // namespace lw
