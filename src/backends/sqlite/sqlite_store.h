// The saved integers in an SQLite database file: the game's KeyValueStore on a desktop.
//
// Every value is read into memory when the file is opened; reads never touch the disk. Writes mark
// their key dirty and Commit() writes all dirty keys in one transaction (a frame's writes land
// whole or not at all); a Commit() with nothing dirty does no I/O. The file is in WAL mode with
// synchronous=FULL: once a commit is on disk it survives a crash or a power cut, and it costs one
// append and one fsync of the log.
//
// With `background` the transactions run on a writer thread of the store's own, in the order of
// the commits: the frame hands its writes over and goes on, so a slow disk or another program
// holding the database's lock never stalls it. Commits that queue up while the writer is busy
// (a transaction on the disk, or one the medium refused, which is tried again at the next
// commit) land together in its next transaction, still in order and each frame whole or not at
// all; a writer that keeps up writes one transaction per commit.
//
// A file that is not our database is never deleted or overwritten: every value in it that can
// still be read as a 32-bit integer goes into a fresh file built beside it, which replaces it once
// it is on disk, the damaged file moved aside (see RepairSave); the player is told. A file that can be read but not
// written (read-only, written by a newer version, or a data folder that cannot be locked) is loaded into a MemoryStore
// and left exactly as it is. A place that cannot be used at all gives an empty MemoryStore.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/key_value_store.h"
#include "platform/save_notice.h"

struct sqlite3;
struct sqlite3_stmt;

namespace lw {

class Worker;

class SqliteStore final : public KeyValueStore {
 public:
  struct Options {
    // How long a write waits for another connection's write to finish before the commit fails
    // (and is retried at the next one). Only on the writer thread when `background`.
    int busyTimeoutMs = 1000;
    // Commits run on a writer thread (the game's sessions); otherwise Commit() writes at once.
    bool background = false;
    // With `background`: after a transaction the writer waits this long before the next one, so
    // that frames run faster than real time (the bot, a replay) share a sync instead of taking one
    // each. Flush() and the end of the store never wait for it.
    int syncSpacingMs = 0;
    // Set (to the reason) when nothing may be written: the file is only read.
    std::string readOnlyBecause;
  };
  struct OpenResult {
    // Never null: a SqliteStore when `saved`, otherwise a MemoryStore for this session.
    std::unique_ptr<KeyValueStore> store;
    bool saved = false;
    // The error line already written to the log (empty when there was none): notice.Line().
    std::string error;
    // What the player is to be told (empty when all is well).
    SaveNotice notice;
    // Where a damaged file was moved to (empty when nothing was moved).
    std::filesystem::path movedTo;
    // Values of a damaged file carried into the fresh one.
    int kept = 0;
  };

  // The file's name in the data folder.
  static constexpr const char* kFileName = "lanewise.db";

  // Opens or creates the database at `path`; the folder must exist. Logs every problem itself.
  static OpenResult Open(const std::filesystem::path& path, const Options& options);
  static OpenResult Open(const std::filesystem::path& path) { return Open(path, Options{}); }

  // Commits what is pending and waits for the writer (a failure is logged like any other), then
  // closes the file.
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  std::int32_t GetInt(const std::string& key) const override;
  void SetInt(const std::string& key, std::int32_t value) override;
  bool HasKey(const std::string& key) const override;
  std::map<std::string, std::int32_t> All() const override;
  bool Commit() override;
  bool Flush() override;
  bool Saving() const override { return !failing_; }

  const std::filesystem::path& path() const { return path_; }
  // Keys written since the last commit, and (background) in commits not yet on disk.
  std::size_t PendingCount() const;

 private:
  struct CloseDb {
    void operator()(sqlite3* db) const;
  };
  struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Db = std::unique_ptr<sqlite3, CloseDb>;
  using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;
  using Batch = std::vector<std::pair<std::string, std::int32_t>>;
  struct Attempt;

  SqliteStore(std::filesystem::path path, Db db, std::map<std::string, std::int32_t> values);
  // `asItStands`: read the file alone, touching none of its companions.
  static Attempt OpenOnce(const std::filesystem::path& path, const Options& options, bool asItStands = false);
  bool Prepare();
  bool Step(sqlite3_stmt* statement);
  // One transaction; on the writer thread when `background`.
  bool Write(const Batch& batch);
  // On the writer thread: writes what is queued, oldest first, until the queue is empty or a
  // write fails.
  void Drain();
  // Makes everything queued one batch (queueMutex_ held).
  void FoldQueue();
  // Cuts the writer's wait between transactions short until `hurry_` is cleared again.
  void Hurry();
  void ReportFailure(const std::string& what);

  std::filesystem::path path_;
  // Main thread only.
  std::map<std::string, std::int32_t> values_;
  std::set<std::string> dirty_;
  // Statements are declared after the connection so that they are finalized before it closes.
  // Used by one thread at a time: the writer's when `background`.
  Db db_;
  Statement begin_;
  Statement upsert_;
  Statement commit_;
  Statement rollback_;
  // Set when the durable settings could not be made at start-up (another program held the lock):
  // the first transaction makes them.
  bool configurePending_ = false;
  // Set after a failed commit, so that a full disk writes one error line and not one per frame.
  std::atomic<bool> failing_ = false;
  // Commits handed to the writer and not yet on disk, oldest first.
  mutable std::mutex queueMutex_;
  std::deque<Batch> queue_;
  bool drainPosted_ = false;
  // The writer's wait between transactions, cut short when `hurry_` is set (Flush, the end).
  std::chrono::milliseconds syncSpacing_{0};
  std::chrono::steady_clock::time_point lastWrite_;  // writer thread only
  bool hurry_ = false;
  std::condition_variable hurried_;
  // Last: stops (after finishing its jobs) before anything above goes.
  std::unique_ptr<Worker> writer_;
};

}  // namespace lw
