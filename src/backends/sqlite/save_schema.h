// What makes an SQLite file Lanewise's saved game: its one table and the two numbers in its header.
#pragma once

namespace lw::save_schema {

// Marks the file as ours, so that a database of another program that happens to have a table of
// the same name is not taken for saved progress. "LnWs".
inline constexpr int kApplicationId = 0x4C6E5773;
inline constexpr int kVersion = 1;

inline constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";

}  // namespace lw::save_schema
