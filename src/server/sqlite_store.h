// The store on SQLite: one file, written ahead (WAL) and synced at every commit, so that a run
// the server called accepted is on disk. One connection, taken by one request at a time; the
// queries are short (indexed look-ups), and SQLite writes one transaction at a time anyway.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "server/store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace lw::server {

class SqliteStore final : public Store {
 public:
  // Opens (creating it when missing) the database file and brings its schema up to date.
  // Throws StoreUnavailable when the file cannot be opened or migrated.
  explicit SqliteStore(std::string path);
  ~SqliteStore() override;

  void AddPlayer(const PlayerRow& player, std::int64_t now) override;
  std::optional<PlayerRow> FindPlayer(const std::string& id) override;
  std::optional<std::string> RunAnswer(const std::string& id) override;
  AddedRun AddRun(const NewRun& run, const std::function<std::string(std::int64_t rank)>& answerFor) override;
  std::optional<std::string> RunRecordText(const std::string& id) override;
  std::vector<BoardEntry> Top(const BoardKey& board, int limit) override;
  std::vector<BoardEntry> Around(const BoardKey& board, const std::string& player, int radius) override;
  void AddAchievements(const std::string& player, const std::vector<std::string>& ids, std::int64_t now) override;
  std::vector<std::string> Achievements(const std::string& player) override;
  bool Healthy() override;

  class Statement;

 private:
  void Open();
  void Close();
  void Migrate();
  Statement Prepare(const char* sql);
  void Exec(const char* sql);
  std::int64_t RankOf(const BoardKey& board, std::int64_t rankKey, std::int64_t at, const std::string& player);
  void EnterOnBoard(const BoardKey& board, const NewRun& run);
  // Runs `work` on an open connection, reopening it first after a failure.
  template <class F>
  auto Guarded(F&& work);

  std::string path_;
  std::mutex mutex_;
  sqlite3* db_ = nullptr;
  std::map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace lw::server
