#include "server/sql_schema.h"

namespace lw::server {

const std::vector<Migration>& Migrations() {
  static const std::vector<Migration> kMigrations{
      {1,
       {
           R"(CREATE TABLE players (id TEXT PRIMARY KEY, name TEXT NOT NULL, secret_hash TEXT NOT NULL,
                created BIGINT NOT NULL))",
           R"(CREATE TABLE runs (id TEXT PRIMARY KEY, player TEXT NOT NULL REFERENCES players(id),
                ticket TEXT UNIQUE, seed BIGINT NOT NULL, score BIGINT NOT NULL, coins BIGINT NOT NULL,
                frames BIGINT NOT NULL, kind TEXT NOT NULL, submitted BIGINT NOT NULL, record TEXT NOT NULL,
                answer TEXT NOT NULL))",
           R"(CREATE INDEX runs_by_player ON runs (player, submitted))",
           // Each player's best on each board and period. `rank_key` is the score negated, so that
           // one ascending index gives the board's order (best first, then the earlier, then the
           // player's id) and a row comparison finds the neighbours of any entry.
           R"(CREATE TABLE bests (board TEXT NOT NULL, period TEXT NOT NULL, player TEXT NOT NULL,
                rank_key BIGINT NOT NULL, at BIGINT NOT NULL, run TEXT NOT NULL,
                PRIMARY KEY (board, period, player)))",
           R"(CREATE INDEX bests_in_order ON bests (board, period, rank_key, at, player))",
           // How many bests of a board hold each score: a rank is one more than the count of
           // better scores, read from as many rows as there are distinct scores above, not players.
           R"(CREATE TABLE score_counts (board TEXT NOT NULL, period TEXT NOT NULL, rank_key BIGINT NOT NULL,
                players BIGINT NOT NULL, PRIMARY KEY (board, period, rank_key)))",
           R"(CREATE TABLE achievements (player TEXT NOT NULL REFERENCES players(id), id TEXT NOT NULL,
                reported BIGINT NOT NULL, PRIMARY KEY (player, id)))",
       }},
  };
  return kMigrations;
}

}  // namespace lw::server
