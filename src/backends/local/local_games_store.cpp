#include "backends/local/local_games_store.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace lw::local {

namespace {
using nlohmann::json;

// Nothing is deleted: a file that cannot be read keeps its contents under another name.
void MoveAside(const std::filesystem::path& file) {
  std::filesystem::path aside = file;
  aside += ".damaged";
  for (int n = 2; std::filesystem::exists(aside); ++n) {
    aside = file;
    aside += ".damaged" + std::to_string(n);
  }
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  Log::Error("The games service's file " + file.string() + " is damaged; kept as " + aside.filename().string() +
             ", starting fresh");
}
}  // namespace

LocalGamesStore::LocalGamesStore(BackgroundWriter& writer, std::filesystem::path file, std::string defaultPlayer)
    : writer_(writer), file_(std::move(file)), player_(std::move(defaultPlayer)) {
  Load();
}

void LocalGamesStore::Load() {
  std::ifstream in(file_, std::ios::binary);
  if (!in) return;  // first launch
  std::stringstream text;
  text << in.rdbuf();
  in.close();
  try {
    const json root = json::parse(text.str());
    if (root.contains("player") && root["player"].is_string() && !root["player"].get<std::string>().empty())
      player_ = root["player"].get<std::string>();
    const json leaderboards = root.value("leaderboards", json::object());
    const json achievements = root.value("achievements", json::object());
    for (const auto& [id, entries] : leaderboards.items()) {
      auto& list = leaderboards_[id];
      for (const auto& entry : entries)
        list.push_back({entry.at("score").get<std::int64_t>(), entry.at("date").get<std::string>()});
      std::stable_sort(list.begin(), list.end(),
                       [](const BestScore& a, const BestScore& b) { return a.score > b.score; });
    }
    for (const auto& [id, date] : achievements.items()) achievements_[id] = date.get<std::string>();
  } catch (const json::exception&) {
    leaderboards_.clear();
    achievements_.clear();
    MoveAside(file_);
  }
}

void LocalGamesStore::Save() {
  json leaderboards = json::object();
  for (const auto& [id, list] : leaderboards_) {
    json entries = json::array();
    for (const BestScore& best : list) entries.push_back({{"score", best.score}, {"date", best.date}});
    leaderboards[id] = entries;
  }
  json root{{"player", player_}, {"leaderboards", leaderboards}, {"achievements", achievements_}};
  writer_.Replace(file_, root.dump(2, ' ', false, json::error_handler_t::replace) + "\n");
}

const std::vector<BestScore>& LocalGamesStore::Best(const std::string& leaderboardId) const {
  static const std::vector<BestScore> none;
  auto it = leaderboards_.find(leaderboardId);
  return it == leaderboards_.end() ? none : it->second;
}

bool LocalGamesStore::Submit(const std::string& leaderboardId, std::int64_t score, const std::string& date) {
  auto& list = leaderboards_[leaderboardId];
  if (std::any_of(list.begin(), list.end(), [score](const BestScore& b) { return b.score == score; })) return false;
  if (list.size() >= kBestScores && list.back().score >= score) return false;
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
  if (achievements_.count(achievementId)) return false;
  achievements_[achievementId] = date;
  Save();
  return true;
}

}  // namespace lw::local
