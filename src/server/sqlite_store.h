// The store on SQLite: one file, written ahead (WAL) and synced at every commit, so that a run
// the server called accepted is on disk. A pool of connections, one to each request at a time:
// readers run side by side, writers take SQLite's one write lock in turn.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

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
  // One connection with its prepared statements.
  struct Connection {
    sqlite3* db = nullptr;
    std::map<std::string, sqlite3_stmt*> statements;
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();
    Statement Prepare(const char* sql);
    void Exec(const char* sql);
    void Rollback();
  };

 private:
  std::unique_ptr<Connection> Open() const;
  static void Migrate(Connection& c);
  static std::int64_t RankOf(Connection& c, const BoardKey& board, std::int64_t rankKey, std::int64_t at,
                             const std::string& player);
  static void EnterOnBoard(Connection& c, const BoardKey& board, const NewRun& run);
  // Runs `work` on a connection of the pool; a connection that failed is not put back.
  template <class F>
  auto Guarded(F&& work);

  std::string path_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Connection>> free_;
};

}  // namespace lw::server
