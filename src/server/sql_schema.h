// The schema, as numbered migrations: a database records the last one it took, and a server
// applies the later ones in order as it starts, each in a transaction of its own. The same text
// serves SQLite and PostgreSQL (integers are 64-bit in both).
#pragma once

#include <string>
#include <vector>

namespace lw::server {

struct Migration {
  int version;
  std::vector<std::string> statements;
};

const std::vector<Migration>& Migrations();

}  // namespace lw::server
