// The store on PostgreSQL (libpq), for more players than one machine's file holds and for
// several servers on one database. Each transaction runs SERIALIZABLE and is tried again when
// PostgreSQL reports that it raced another (two servers entering one player's best at once), so
// the boards stay what one server alone would have made. One connection, taken by one request
// at a time; it is made again when the database went away and came back.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "server/store.h"

struct pg_conn;

namespace lw::server {

class PostgresStore final : public Store {
 public:
  // Connects and brings the schema up to date; throws StoreUnavailable when it cannot.
  explicit PostgresStore(std::string url);
  ~PostgresStore() override;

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

  // One parameter of a statement: a text, or SQL NULL.
  using Param = std::optional<std::string>;
  using Row = std::vector<std::string>;

 private:
  void Connect();
  void Migrate();
  std::vector<Row> Query(const char* sql, const std::vector<Param>& params);
  void Exec(const char* sql);
  template <class F>
  auto Guarded(F&& work);
  template <class F>
  auto Transaction(F&& work);
  std::int64_t RankOf(const BoardKey& board, std::int64_t rankKey, std::int64_t at, const std::string& player);
  void EnterOnBoard(const BoardKey& board, const NewRun& run);

  std::string url_;
  std::mutex mutex_;
  pg_conn* conn_ = nullptr;
  std::map<std::string, std::string> prepared_;  // SQL -> statement name on this connection
};

}  // namespace lw::server
