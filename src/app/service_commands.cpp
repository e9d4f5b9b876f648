/*
 * Sets up the offline services for a session, steers them by console words and reports what they
 * did. AttachOfflineServices builds a catalogue of achievements whose progress is counted from the
 * scene's saved integers when asked for, and hands it to the LocalServices object in the scene.
 * RunServiceCommand and DumpServices keep no pointer of their own: both look that object up at
 * each call. Commands therefore fail until the services are attached, while a dump without them
 * still has all its fields.
 */
#include "app/service_commands.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <vector>

#include "app/session.h"
#include "backends/local/local_services.h"
#include "frame/configuration.h"
#include "frame/pref_keys.h"
#include "platform/key_value_store.h"
#include "services/rewarded_ads.h"
#include "services/service_ids.h"

namespace lw {

namespace {
using nlohmann::json;

// "achievement_collect_10k_coins" -> "Collect 10k Coins": the titles the service's console
// would show, read off the identifiers' names.
std::string TitleFromName(std::string name, const std::string& prefix) {
  // rfind from position 0 can match only at the start, so the same text further inside a name
  // stays.
  if (name.rfind(prefix, 0) == 0) name.erase(0, prefix.size());
  bool wordStart = true;
  for (char& c : name) {
    if (c == '_') {
      c = ' ';
      wordStart = true;
    } else {
      // A digit passes through toupper unchanged but still ends the start of the word: in "10k"
      // the '1' uses it up and the 'k' stays small. The cast to unsigned char is needed because
      // toupper is undefined for negative values, which a plain char may hold.
      if (wordStart) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      wordStart = false;
    }
  }
  return name;
}

// What each achievement asks, and the saved count that shows how far the player is.
struct Guide {
  const char* name;
  const char* description;
  // Takes the store at each call instead of holding one, so that the single table in Guides() can
  // serve any session.
  std::function<local::AchievementProgress(const KeyValueStore&)> progress;
};

// Packs are numbered from 1 up to and including kPacks, and only a saved value of exactly 1 counts
// as owned.
int PacksOwned(const KeyValueStore& prefs) {
  int n = 0;
  for (int pack = 1; pack <= keys::kPacks; ++pack) n += prefs.GetInt(keys::PackOwnedKey(pack)) == 1 ? 1 : 0;
  return n;
}

int TracksOwned(const KeyValueStore& prefs) {
  int n = 0;
  for (int track = 1; track <= keys::kTracks; ++track) n += prefs.GetInt(keys::TrackOwnedKey(track)) == 1 ? 1 : 0;
  return n;
}

// Makes the progress function for a goal that one saved integer measures. The lambda copies the
// pointers and not the text, so `key` and `unit` must live as long as the function does. The value
// is not capped at the goal: a high score of 250 reads as 250 of 200.
auto Counted(const char* key, std::int64_t goal, const char* unit) {
  return [key, goal, unit](const KeyValueStore& prefs) {
    return local::AchievementProgress{prefs.GetInt(key), goal, unit};
  };
}

// Built on the first call and shared from then on. Catalogue finds entries by name, so a name here
// must be spelled as in ServiceIds::Achievements(), or its description and progress are not used.
const std::vector<Guide>& Guides() {
  static const std::vector<Guide> kGuides{
      {"achievement_score_20", "Set a high score of 20", Counted(keys::kHighScore, 20, "points")},
      {"achievement_score_100", "Set a high score of 100", Counted(keys::kHighScore, 100, "points")},
      {"achievement_score_200", "Set a high score of 200", Counted(keys::kHighScore, 200, "points")},
      {"achievement_score_500", "Set a high score of 500", Counted(keys::kHighScore, 500, "points")},
      {"achievement_score_1000", "Set a high score of 1,000", Counted(keys::kHighScore, 1000, "points")},
      // Pack 1 comes free, so the first one bought is the second owned.
      {"achievement_buy_a_car", "Buy your first car pack",
       [](const KeyValueStore& p) {
         // Two packs owned give 1 of 1; more packs run past the goal, so five give 4 of 1.
         return local::AchievementProgress{PacksOwned(p) - 1, 1, "bought"};
       }},
      {"achievement_own_10_car_packs", "Own 10 car packs",
       [](const KeyValueStore& p) {
         return local::AchievementProgress{PacksOwned(p), 10, "packs"};
       }},
      {"achievement_master_collector", "Own all 17 car packs",
       [](const KeyValueStore& p) {
         return local::AchievementProgress{PacksOwned(p), keys::kPacks, "packs"};
       }},
      {"achievement_collect_1000_coins", "Catch 1,000 coins in your runs", Counted(keys::kCollected, 1000, "coins")},
      {"achievement_collect_10k_coins", "Catch 10,000 coins in your runs", Counted(keys::kCollected, 10000, "coins")},
      {"achievement_own_all_tracks", "Own all four tracks",
       [](const KeyValueStore& p) {
         return local::AchievementProgress{TracksOwned(p), keys::kTracks, "tracks"};
       }},
      {"achievement_play_10_games", "Play 10 games", Counted(keys::kTotalGames, 10, "games")},
      {"achievement_play_100_games", "Play 100 games", Counted(keys::kTotalGames, 100, "games")},
      {"achievement_godlike_player", "Score 1,000 and own everything",
       [](const KeyValueStore& p) {
         // A pack weighs as much as four tracks, in the count and in the goal alike: 3 packs and 2
         // tracks make 3 * 4 + 2 = 14. Both sides must keep the same weights, or owning everything
         // would no longer land on the goal.
         return local::AchievementProgress{PacksOwned(p) * 4 + TracksOwned(p), keys::kPacks * 4 + keys::kTracks,
                                           "items"};
       }},
  };
  return kGuides;
}

// Lists the achievements in the order ServiceIds gives them. One without a guide still appears,
// with an empty description and no progress function. The progress functions refer to `prefs`, so
// the store must outlive every copy of the catalogue that may still be asked; Session destroys its
// scene before its store.
local::GamesCatalogue Catalogue(const KeyValueStore& prefs) {
  local::GamesCatalogue catalogue;
  catalogue.leaderboard = {ServiceIds::kLeaderboard, "LANEWISE LEADERBOARD", "", {}};
  for (const auto& entry : ServiceIds::Achievements()) {
    local::GamesCatalogue::Item item{entry.id, TitleFromName(entry.name, "achievement_"), "", {}};
    for (const Guide& guide : Guides()) {
      if (std::string_view(guide.name) != entry.name) continue;
      item.description = guide.description;
      // The counting function is copied and only the store is referred to; the store is read when
      // the function runs, so progress follows later saves.
      item.progress = [&prefs, count = guide.progress] { return count(prefs); };
    }
    catalogue.achievements.push_back(std::move(item));
  }
  return catalogue;
}

// An unset USER and an empty one both give "Player".
std::string LocalPlayerName() {
  if (const char* user = std::getenv("USER"); user && *user) return user;
  return "Player";
}

// Null when the scene has no LocalServices, so each caller tests the result before using it.
local::LocalServices* Local(Session& session) { return session.scene().FindObjectOfType<local::LocalServices>(); }

// Before the first frame a command sets up what the services do at start-up.
bool Started(Session& session) { return session.scene().clock().frame() > 0; }
}  // namespace

void AttachOfflineServices(Session& session) {
  local::LocalServicesOptions options;
  options.dataFolder = session.dataFolder();
  options.cacheFolder = session.cacheFolder();
  options.catalogue = Catalogue(session.scene().prefs());
  options.player = LocalPlayerName();
  options.storePage = config::kStorePage;
  local::LocalServices::AttachTo(session.scene(), options);
}

// Chooses the branch by the first word and checks the number of words before touching a service,
// so a command of the wrong length changes nothing. Every return of false leaves a reason in
// `error`.
bool RunServiceCommand(Session& session, const std::vector<std::string>& words, std::string& error) {
  local::LocalServices* local = Local(session);
  if (!local) {
    error = "service: the offline services are not attached";
    return false;
  }
  const std::string what = words.empty() ? std::string() : words.front();
  // `count` includes the command word itself, so `push SENDER` is 2.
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
    // The words are right by now, but the state of the advert can still refuse them, so the
    // service's own answer is returned.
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
  // Unlike signin-ok, these set the mode whether or not the first frame has run, and request no
  // sign-in themselves.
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
  if (what == "clock") {
    if (!arity(2, "clock SECONDS")) return false;
    // From the year 1970 to the year 9999.
    std::int64_t seconds = -1;
    const std::string& text = words[1];
    // The whole word must be a number: "12x" stops before its end, an empty word or one too large
    // for 64 bits sets `failed`, and "-5" parses but falls to the range test. from_chars takes no
    // leading plus sign or space either.
    const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (failed != std::errc() || end != text.data() + text.size() || seconds < 0 || seconds > 253402300799) {
      error = "usage: service clock SECONDS (seconds since 1970, up to the year 9999)";
      return false;
    }
    // Replaces the system time that Session::Open put here. A recording holds that time as a
    // `clock` command, so carrying it out again gives a replay the same start.
    session.scene().services().clockStartedAt = seconds;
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
  // A call with no words ends here too, with nothing between the quotes.
  error = "unknown service command '" + what +
          "' (ads-ok, ads-fail, ad-earned, ad-closed, signin-ok, signin-refuse, signin-error, signout, "
          "messaging-unavailable, token VALUE, push SENDER, share-result shared|not-shared|undetermined, review-fail)";
  return false;
}

// The keys are the same with or without the offline services; without them the lists are empty,
// `reviews` is 0, and `showing` and `signedIn` are false.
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
      achievements.push_back(ServiceIds::NameOf(report.id));
    for (const auto& submission : local->games().TakeSubmissions())
      leaderboard.push_back({{"id", ServiceIds::NameOf(submission.id)}, {"score", submission.score}});
    for (const auto& share : local->shareSheet().TakeShares())
      shares.push_back({{"subject", share.subject},
                        {"text", share.text},
                        {"link", share.link},
                        {"file", share.file.empty() ? json(nullptr) : json(share.file)}});
    reviews = local->review().TakeLaunched();
    showing = local->ads().showing();
    signedIn = local->games().IsLocalUserAuthenticated();
  }
  // Looked up apart from the offline services, so `loaded` does not depend on `local`. The
  // component and its advert are each tested before IsLoaded is called, and a missing one reads as
  // not loaded.
  const RewardedAds* ads = session.scene().FindObjectOfType<RewardedAds>();
  out["events"] = events;
  out["achievements"] = achievements;
  out["leaderboard"] = leaderboard;
  out["ads"] = {{"loaded", ads && ads->rewardedAd && ads->rewardedAd->IsLoaded()}, {"showing", showing}};
  out["signedIn"] = signedIn;
  out["shares"] = shares;
  out["reviews"] = reviews;
}

}  // namespace lw
