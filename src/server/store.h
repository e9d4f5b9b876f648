// What the server keeps: players, runs, the boards' bests and the achievements. One interface,
// answered by SQLite (one file, the default) and PostgreSQL (many servers on one database); the
// API knows only this.
//
// Every method may throw StoreUnavailable when the database cannot be reached or fails; the
// API answers 503 then, and the next call tries the database again.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace lw::server {

class StoreUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PlayerRow {
  std::string id;
  std::string name;
  std::string secretHash;
};

// A board and its period: ("all-time", ""), ("week", "2027-W01"), ("today", "2027-01-05"),
// ("offline", "").
struct BoardKey {
  std::string board;
  std::string period;
};

struct BoardEntry {
  std::int64_t rank = 0;
  std::string player;
  std::string name;
  std::int64_t score = 0;
  std::string run;
};

struct NewRun {
  std::string id;
  std::string player;
  std::optional<std::string> ticket;  // the ticket's id: one run per ticket
  std::uint32_t seed = 0;
  std::int64_t score = 0;
  std::int64_t coins = 0;
  std::int64_t frames = 0;
  std::string kind;  // "ticket", "day" or "offline"
  std::int64_t submitted = 0;
  std::string record;
  std::vector<BoardKey> boards;  // the boards it enters; the first is the one its answer names
};

struct AddedRun {
  enum class Outcome { Added, AlreadyThere, TicketUsed } outcome = Outcome::Added;
  std::string answer;  // the JSON answer kept with the run (Added, AlreadyThere)
};

class Store {
 public:
  virtual ~Store() = default;

  virtual void AddPlayer(const PlayerRow& player, std::int64_t now) = 0;
  virtual std::optional<PlayerRow> FindPlayer(const std::string& id) = 0;

  // The answer kept with run `id`, if it is stored.
  virtual std::optional<std::string> RunAnswer(const std::string& id) = 0;
  // Stores the run and enters it on its boards in one transaction, and keeps `answer` with it
  // (made by `answerFor` from the rank the run's player then has on the first board). A run
  // already stored is left as it was; a ticket already played by another run is refused.
  virtual AddedRun AddRun(const NewRun& run, const std::function<std::string(std::int64_t rank)>& answerFor) = 0;
  virtual std::optional<std::string> RunRecordText(const std::string& id) = 0;

  virtual std::vector<BoardEntry> Top(const BoardKey& board, int limit) = 0;
  // The player's own entry and up to `radius` entries on each side of it; empty when the player
  // has none on the board.
  virtual std::vector<BoardEntry> Around(const BoardKey& board, const std::string& player, int radius) = 0;

  // Adds to the player's achievements (a union: a second report of one changes nothing).
  virtual void AddAchievements(const std::string& player, const std::vector<std::string>& ids, std::int64_t now) = 0;
  virtual std::vector<std::string> Achievements(const std::string& player) = 0;

  // Whether the database answers now.
  virtual bool Healthy() = 0;
};

}  // namespace lw::server
