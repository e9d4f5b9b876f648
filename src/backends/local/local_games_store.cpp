#include "backends/local/local_games_store.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/owner_only_file.h"

namespace lw::local {

namespace {
using nlohmann::json;

// Nothing is deleted: a file that cannot be read keeps its contents under another name. False
// when it could not be moved either. `fresh`: nothing of it was read.
bool MoveAside(const std::filesystem::path& file, const std::string& why, bool fresh = true) {
  std::filesystem::path aside = file;
  aside += ".damaged";
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n) {
    aside = file;
    aside += ".damaged" + std::to_string(n);
  }
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    log::Error("The games service's file " + file.string() + " " + why + " and cannot be moved aside (" +
               FileErrorText(ec.value()) + "); it is left as it is, and this session's scores will not be kept");
    return false;
  }
  log::Error("The games service's file " + file.string() + " " + why + "; kept as " + aside.filename().string() +
             (fresh ? ", starting fresh" : ""));
  return true;
}

// A score as the file holds it: a whole number within 64 bits, or damage (a 1e308 would not
// survive the conversion).
std::int64_t ScoreOf(const json& entry) {
  const json& score = entry.at("score");
  // The parser stores non-negative whole numbers as unsigned, so 9223372036854775808 passes the
  // integer test and is caught only by the limit check; 4200.0 is a float and is refused. This
  // throw, like at() on a missing key, ends in Load's catch.
  if (!score.is_number_integer() ||
      (score.is_number_unsigned() && score.get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max()))
    throw json::type_error::create(302, "a score is not a whole number within 64 bits", &score);
  return score.get<std::int64_t>();
}
}  // namespace

LocalGamesStore::LocalGamesStore(BackgroundWriter& writer, std::filesystem::path file, std::string defaultPlayer)
    : writer_(writer), file_(std::move(file)), player_(std::move(defaultPlayer)) {
  Load();
}

void LocalGamesStore::Load() {
  std::string text, error;
  switch (ReadOwnerOnly(file_, kLargestFile, text, error)) {
    case ReadOutcome::Missing:
      return;  // first launch
    case ReadOutcome::Refused:
      // A file that is there but cannot be read must not be overwritten by this session's scores.
      writable_ = MoveAside(file_, "cannot be read (" + error + ")");
      return;
    case ReadOutcome::Read:
      break;
  }
  const json root = json::parse(text, nullptr, false);
  if (!root.is_object()) {
    writable_ = MoveAside(file_, "is damaged");
    return;
  }
  // Every entry that reads is kept; one that does not (a score of 12.5) costs only itself.
  int dropped = 0;
  if (const auto player = root.find("player"); player != root.end()) {
    if (player->is_string() && !player->get<std::string>().empty())
      player_ = player->get<std::string>();
    else
      ++dropped;
  }
  const auto section = [&](const char* name) {
    const auto found = root.find(name);
    if (found == root.end()) return json::object();
    if (found->is_object()) return *found;
    ++dropped;
    return json::object();
  };
  const json leaderboards = section("leaderboards");
  const json achievements = section("achievements");
  for (const auto& [id, entries] : leaderboards.items()) {
    if (!entries.is_array()) {
      ++dropped;
      continue;
    }
    auto& list = leaderboards_[id];
    for (const auto& entry : entries) {
      try {
        list.push_back({ScoreOf(entry), entry.at("date").get<std::string>()});
      } catch (const json::exception&) {
        ++dropped;
      }
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const BestScore& a, const BestScore& b) { return a.score > b.score; });
  }
  for (const auto& [id, date] : achievements.items()) {
    if (date.is_string())
      achievements_[id] = date.get<std::string>();
    else
      ++dropped;
  }
  // The file as it was is kept; the next save writes what was read.
  if (dropped > 0)
    writable_ = MoveAside(file_,
                          "has " + std::to_string(dropped) + (dropped == 1 ? " entry" : " entries") +
                              " that cannot be read (every other one is kept)",
                          false);
}

void LocalGamesStore::Save() {
  json leaderboards = json::object();
  for (const auto& [id, list] : leaderboards_) {
    json entries = json::array();
    for (const BestScore& best : list) entries.push_back({{"score", best.score}, {"date", best.date}});
    leaderboards[id] = entries;
  }
  if (!writable_) return;
  json root{{"player", player_}, {"leaderboards", leaderboards}, {"achievements", achievements_}};
  // Text that is not valid UTF-8 is written with replacement characters, where the default handler
  // would throw.
  writer_.Replace(file_, root.dump(2, ' ', false, json::error_handler_t::replace) + "\n");
}

const std::vector<BestScore>& LocalGamesStore::Best(const std::string& leaderboardId) const {
  static const std::vector<BestScore> kNone;
  auto it = leaderboards_.find(leaderboardId);
  return it == leaderboards_.end() ? kNone : it->second;
}

bool LocalGamesStore::Submit(const std::string& leaderboardId, std::int64_t score, const std::string& date) {
  auto& list = leaderboards_[leaderboardId];
  if (std::any_of(list.begin(), list.end(), [score](const BestScore& b) { return b.score == score; })) return false;
  // A full board takes only a score that beats its last: with ten scores ending in 500, a 400
  // stops here.
  if (list.size() >= kBestScores && list.back().score >= score) return false;
  // Finds the first entry the new score beats: 800 into 900, 700, 500 goes in before 700, so no
  // sort is needed.
  list.insert(
      std::upper_bound(list.begin(), list.end(), score, [](std::int64_t s, const BestScore& b) { return s > b.score; }),
      BestScore{score, date});
  if (list.size() > kBestScores) list.pop_back();
  Save();
  return true;
}

const std::string* LocalGamesStore::UnlockedOn(const std::string& achievementId) const {
  auto it = achievements_.find(achievementId);
  return it == achievements_.end() ? nullptr : &it->second;
}

bool LocalGamesStore::Unlock(const std::string& achievementId, const std::string& date) {
  // Repeated reports return here, so they neither change the date nor cause a write.
  if (achievements_.count(achievementId)) return false;
  achievements_[achievementId] = date;
  Save();
  return true;
}

}  // namespace lw::local
