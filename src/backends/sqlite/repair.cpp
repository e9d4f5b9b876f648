#include "backends/sqlite/repair.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <memory>
#include <system_error>

#include "backends/sqlite/move_aside.h"
#include "backends/sqlite/save_schema.h"
#include "backends/sqlite/sqlite_cause.h"
#include "platform/owner_only_file.h"

namespace lw {
namespace {

constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
  std::filesystem::path out = file;
  out += suffix;
  return out;
}

std::filesystem::path RepairName(const std::filesystem::path& file) { return WithSuffix(file, ".repair"); }

bool Present(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(file, ec));
}

// unlink(2) removes a name, never what a link points to.
void RemoveWithCompanions(const std::filesystem::path& file) {
  ::unlink(file.c_str());
  for (const char* companion : kCompanions) ::unlink(WithSuffix(file, companion).c_str());
}

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

// A fresh save at `file` holding `values`, committed and synced with a rollback journal, so that
// the one file is the whole database once this returns. Empty, or why it could not be made.
std::string Build(const std::filesystem::path& file, const std::map<std::string, std::int32_t>& values) {
  RemoveWithCompanions(file);
  const int made = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (made < 0) return "cannot create " + file.string() + ": " + FileErrorText(errno);
  ::close(made);
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  std::unique_ptr<sqlite3, CloseDb> db(raw);
  if (raw) sqlite3_extended_result_codes(raw, 1);
  const auto exec = [&](const std::string& sql) {
    if (rc == SQLITE_OK) rc = sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr);
  };
  exec("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; BEGIN IMMEDIATE; " +
       std::string(save_schema::kCreateTable) + "; PRAGMA application_id=" +
       std::to_string(save_schema::kApplicationId) + "; PRAGMA user_version=" + std::to_string(save_schema::kVersion));
  sqlite3_stmt* insert = nullptr;
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v2(raw, "INSERT INTO preferences(key, value) VALUES(?1, ?2)", -1, &insert, nullptr);
  for (auto entry = values.begin(); rc == SQLITE_OK && entry != values.end(); ++entry) {
    sqlite3_bind_text(insert, 1, entry->first.data(), static_cast<int>(entry->first.size()), SQLITE_STATIC);
    sqlite3_bind_int(insert, 2, entry->second);
    rc = sqlite3_step(insert) == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(raw);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  exec("COMMIT");
  if (rc == SQLITE_OK) return {};
  std::string why = SqliteCause(raw, rc);
  db.reset();
  RemoveWithCompanions(file);
  return why;
}

// Renames `from` and its companions to `to`'s names, then makes the renames durable.
std::string RenameWithCompanions(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0)
    return "cannot rename " + from.string() + " to " + to.string() + ": " + FileErrorText(errno);
  for (const char* companion : kCompanions) {
    const std::filesystem::path source = WithSuffix(from, companion);
    if (Present(source) && ::rename(source.c_str(), WithSuffix(to, companion).c_str()) != 0)
      return "cannot rename " + source.string() + ": " + FileErrorText(errno);
  }
  SyncFolderOf(to);
  return {};
}

bool IsCompanionName(const std::string& name) {
  for (const char* companion : kCompanions)
    if (name.ends_with(companion)) return true;
  return false;
}

// The damaged copy of `file` that lacks `companion` and was moved last (a rename sets the
// change time): where a move cut short left that companion behind. Empty when none.
std::filesystem::path CopyMissing(const std::filesystem::path& file, const char* companion) {
  const std::string prefix = file.filename().string() + ".damaged-";
  std::filesystem::path newest;
  struct timespec newestTime {};
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(prefix) || IsCompanionName(name) || Present(WithSuffix(entry.path(), companion))) continue;
    struct stat info {};
    if (::lstat(entry.path().c_str(), &info) != 0) continue;
    const auto& changed = info.st_ctim;
    if (newest.empty() || changed.tv_sec > newestTime.tv_sec ||
        (changed.tv_sec == newestTime.tv_sec && changed.tv_nsec > newestTime.tv_nsec)) {
      newest = entry.path();
      newestTime = changed;
    }
  }
  return newest;
}

}  // namespace

Repaired RepairSave(const std::filesystem::path& file, const std::map<std::string, std::int32_t>& values,
                    std::time_t now) {
  const std::filesystem::path repair = RepairName(file);
  if (std::string why = Build(repair, values); !why.empty()) return {{}, "the repaired copy cannot be written: " + why};
  Repaired repaired;
  repaired.movedTo = MoveAside(file, now, repaired.error);
  if (repaired.movedTo.empty()) {
    // Still in place, the damaged file is repaired again next time; moved without a companion,
    // the next launch finishes the repair from the copy kept here.
    if (Present(file)) RemoveWithCompanions(repair);
    return repaired;
  }
  repaired.error = RenameWithCompanions(repair, file);
  return repaired;
}

Leftover FinishInterruptedRepair(const std::filesystem::path& file, std::time_t now) {
  const std::filesystem::path repair = RepairName(file);
  if (!Present(repair)) return {};
  if (Present(file)) {
    RemoveWithCompanions(repair);
    return {"A repair of " + file.string() + " was cut short before the damaged file was moved; it is made again"};
  }
  // A companion left behind by a move cut short belongs to the damaged file, not to the repair:
  // it joins the damaged copy (or, with none to join, is kept as a copy of its own).
  for (const char* companion : kCompanions) {
    const std::filesystem::path stray = WithSuffix(file, companion);
    if (!Present(stray)) continue;
    std::string error;
    const std::filesystem::path copy = CopyMissing(file, companion);
    const bool kept = copy.empty() ? !MoveAside(stray, now, error).empty()
                                   : ::rename(stray.c_str(), WithSuffix(copy, companion).c_str()) == 0;
    if (!kept) {
      if (error.empty()) error = "cannot rename " + stray.string() + ": " + FileErrorText(errno);
      return {"Cannot finish the repair of " + file.string() + ": " + error, true};
    }
  }
  if (std::string error = RenameWithCompanions(repair, file); !error.empty())
    return {"Cannot finish the repair of " + file.string() + ": " + error, true};
  return {"Finished the repair of " + file.string() + " that was cut short"};
}

}  // namespace lw
