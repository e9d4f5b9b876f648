#include "app/service_commands.h"

#include <cctype>
#include <cstdlib>

#include "app/session.h"
#include "backends/local/local_services.h"
#include "frame/configuration.h"
#include "services/ad_manager.h"
#include "services/gpgs_ids.h"

namespace lw {

namespace {
using nlohmann::json;

// "achievement_collect_10k_coins" -> "Collect 10k Coins": the titles the service's console
// would show, read off the identifiers' names.
std::string TitleFromName(std::string name, const std::string& prefix) {
  if (name.rfind(prefix, 0) == 0) name.erase(0, prefix.size());
  bool wordStart = true;
  for (char& c : name) {
    if (c == '_') {
      c = ' ';
      wordStart = true;
    } else {
      if (wordStart) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      wordStart = false;
    }
  }
  return name;
}

local::GamesCatalogue Catalogue() {
  local::GamesCatalogue catalogue;
  catalogue.leaderboard = {GPGSIds::leaderboard_lanewise_leaderboard, "LANEWISE LEADERBOARD"};
  for (const auto& entry : GPGSIds::Achievements())
    catalogue.achievements.push_back({entry.id, TitleFromName(entry.name, "achievement_")});
  return catalogue;
}

std::string LocalPlayerName() {
  if (const char* user = std::getenv("USER"); user && *user) return user;
  return "Player";
}

local::LocalServices* Local(Session& session) { return session.scene().FindObjectOfType<local::LocalServices>(); }

// Before the first frame a command sets up what the services do at start-up.
bool Started(Session& session) { return session.scene().clock().frame() > 0; }
}  // namespace

void AttachOfflineServices(Session& session) {
  local::LocalServicesOptions options;
  options.dataFolder = session.dataFolder();
  options.cacheFolder = session.cacheFolder();
  options.catalogue = Catalogue();
  options.player = LocalPlayerName();
  options.storePage = config::kStorePage;
  local::LocalServices::AttachTo(session.scene(), options);
}

bool RunServiceCommand(Session& session, const std::vector<std::string>& words, std::string& error) {
  local::LocalServices* local = Local(session);
  if (!local) {
    error = "service: the offline services are not attached";
    return false;
  }
  const std::string what = words.empty() ? std::string() : words.front();
  auto arity = [&](std::size_t count, const char* usage) {
    if (words.size() == count) return true;
    error = std::string("usage: service ") + usage;
    return false;
  };
  if (what == "ads-ok" || what == "ads-fail") {
    if (!arity(1, what.c_str())) return false;
    local->ads().SetLoadsSucceed(what == "ads-ok");
    return true;
  }
  if (what == "ad-earned" || what == "ad-closed") {
    if (!arity(1, what.c_str())) return false;
    const bool done = what == "ad-earned" ? local->ads().EarnNow() : local->ads().CloseNow();
    if (!done)
      error = what == "ad-earned" ? "service ad-earned: no advert is on screen, or it has already paid out"
                                  : "service ad-closed: no advert is on screen";
    return done;
  }
  if (what == "signin-ok") {
    if (!arity(1, "signin-ok")) return false;
    // At start-up the game signs in by itself; later this is the player signing in.
    if (Started(session))
      local->games().SignInNow();
    else
      local->games().SetSignInMode(local::LocalGamesService::SignInMode::Succeed);
    return true;
  }
  if (what == "signin-refuse" || what == "signin-error") {
    if (!arity(1, what.c_str())) return false;
    local->games().SetSignInMode(what == "signin-refuse" ? local::LocalGamesService::SignInMode::Refuse
                                                         : local::LocalGamesService::SignInMode::Error);
    return true;
  }
  if (what == "signout") {
    if (!arity(1, "signout")) return false;
    local->games().SignOut();
    return true;
  }
  if (what == "messaging-unavailable") {
    if (!arity(1, "messaging-unavailable")) return false;
    local->platform().SetUnavailable();
    return true;
  }
  if (what == "token" || what == "push") {
    if (!arity(2, what == "token" ? "token VALUE" : "push SENDER")) return false;
    if (what == "token")
      local->platform().DeliverToken(words[1]);
    else
      local->platform().DeliverMessage(words[1]);
    // Answer once the platform's thread has passed it on, so that the next dump shows it.
    local->platform().Flush();
    return true;
  }
  if (what == "share-result") {
    if (!arity(2, "share-result shared|not-shared|undetermined")) return false;
    const std::string& result = words[1];
    if (result == "shared")
      local->shareSheet().SetResult(ShareResult::Shared);
    else if (result == "not-shared")
      local->shareSheet().SetResult(ShareResult::NotShared);
    else if (result == "undetermined")
      local->shareSheet().SetResult(ShareResult::Undetermined);
    else {
      error = "usage: service share-result shared|not-shared|undetermined";
      return false;
    }
    return true;
  }
  if (what == "review-fail") {
    if (!arity(1, "review-fail")) return false;
    local->review().SetRequestsFail(true);
    return true;
  }
  error = "unknown service command '" + what +
          "' (ads-ok, ads-fail, ad-earned, ad-closed, signin-ok, signin-refuse, signin-error, signout, "
          "messaging-unavailable, token VALUE, push SENDER, share-result shared|not-shared|undetermined, review-fail)";
  return false;
}

void DumpServices(Session& session, json& out) {
  local::LocalServices* local = Local(session);
  json events = json::array();
  json achievements = json::array();
  json leaderboard = json::array();
  json shares = json::array();
  int reviews = 0;
  bool showing = false;
  bool signedIn = false;
  if (local) {
    // The messaging thread's log lines belong in this dump's log.
    local->platform().Flush();
    for (auto& event : local->analytics().TakeEvents()) events.push_back(std::move(event));
    for (const auto& report : local->games().TakeAchievementReports())
      achievements.push_back(GPGSIds::NameOf(report.id));
    for (const auto& submission : local->games().TakeSubmissions())
      leaderboard.push_back({{"id", GPGSIds::NameOf(submission.id)}, {"score", submission.score}});
    for (const auto& share : local->shareSheet().TakeShares())
      shares.push_back({{"subject", share.subject},
                        {"text", share.text},
                        {"link", share.link},
                        {"file", share.file.empty() ? json(nullptr) : json(share.file)}});
    reviews = local->review().TakeLaunched();
    showing = local->ads().showing();
    signedIn = local->games().IsLocalUserAuthenticated();
  }
  const Ad_manager* ads = session.scene().FindObjectOfType<Ad_manager>();
  out["events"] = events;
  out["achievements"] = achievements;
  out["leaderboard"] = leaderboard;
  out["ads"] = {{"loaded", ads && ads->rewardedAd && ads->rewardedAd->IsLoaded()}, {"showing", showing}};
  out["signedIn"] = signedIn;
  out["shares"] = shares;
  out["reviews"] = reviews;
}

}  // namespace lw
