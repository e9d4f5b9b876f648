// Every outside address and identifier the game is built with, in one place. They are
// configuration, not secrets: a store build changes them here and nowhere else.
#pragma once

namespace lw::config {

// Pages of the maker (Mindfork) that the settings popup and the rate button open.
inline constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=com.mindfork.lanewise";
inline constexpr const char* kSocialPage = "https://www.facebook.com/mindforkgames";
inline constexpr const char* kNewsFeedPage = "https://twitter.com/mindforkgames";
inline constexpr const char* kContactPage = "https://www.mindfork.games/contact";

// The brand panel's links.
inline constexpr const char* kStoreHost = "https://play.google.com";
inline constexpr const char* kPhotoPage = "https://www.instagram.com/moonvalegames";
inline constexpr const char* kMakerWebsite = "https://www.moonvale.games/";
inline constexpr const char* kFarrowgatePackage = "com.moonvale.farrowgate";
inline constexpr const char* kPebblewitPackage = "com.moonvale.pebblewit";
inline constexpr const char* kDeveloperId = "5700313618786177705";

// Sharing.
inline constexpr const char* kShareSubject = "Lanewise - Mindfork";
inline constexpr const char* kShareLink = kStorePage;

// The advertising service's unit for the rewarded video.
inline constexpr const char* kRewardedAdUnit = "ca-app-pub-7350128961034829/4203996711";

// Games service identifiers.
inline constexpr const char* kLeaderboard = "CgkIzLnwq_8VEAIQAQ";
inline constexpr const char* kAchievementScore20 = "CgkIzLnwq_8VEAIQAg";
inline constexpr const char* kAchievementScore100 = "CgkIzLnwq_8VEAIQAw";
inline constexpr const char* kAchievementScore200 = "CgkIzLnwq_8VEAIQBA";
inline constexpr const char* kAchievementScore500 = "CgkIzLnwq_8VEAIQBQ";
inline constexpr const char* kAchievementScore1000 = "CgkIzLnwq_8VEAIQBg";
inline constexpr const char* kAchievementBuyACar = "CgkIzLnwq_8VEAIQBw";
inline constexpr const char* kAchievementOwn10CarPacks = "CgkIzLnwq_8VEAIQCA";
inline constexpr const char* kAchievementMasterCollector = "CgkIzLnwq_8VEAIQCQ";
inline constexpr const char* kAchievementCollect1000Coins = "CgkIzLnwq_8VEAIQCg";
inline constexpr const char* kAchievementCollect10kCoins = "CgkIzLnwq_8VEAIQCw";
inline constexpr const char* kAchievementOwnAllTracks = "CgkIzLnwq_8VEAIQDA";
inline constexpr const char* kAchievementPlay10Games = "CgkIzLnwq_8VEAIQDQ";
inline constexpr const char* kAchievementPlay100Games = "CgkIzLnwq_8VEAIQDg";
inline constexpr const char* kAchievementGodlikePlayer = "CgkIzLnwq_8VEAIQDw";

}  // namespace lw::config
