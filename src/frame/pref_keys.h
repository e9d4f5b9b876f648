// The one table of saved-integer keys. Every key string of the game is spelled here and only here.
#pragma once

#include <string>

namespace lw::keys {

inline constexpr const char* kFirstOpen = "FirstOpen";
inline constexpr const char* kCoins = "Coins";
inline constexpr const char* kHighScore = "HighScore";
inline constexpr const char* kTotalScore = "TotalScore";
inline constexpr const char* kTotalGames = "TotalGames";
inline constexpr const char* kLeftPack = "CARL";
inline constexpr const char* kRightPack = "CARR";
inline constexpr const char* kLeftModel = "CARM1";
inline constexpr const char* kRightModel = "CARM2";
inline constexpr const char* kRoad = "Road";
inline constexpr const char* kLeftBrain = "LeftBrain";
inline constexpr const char* kRightBrain = "RightBrain";
inline constexpr const char* kCollected = "Collected";
inline constexpr const char* kDodged = "Dodged";
inline constexpr const char* kProMode = "ProMode";
inline constexpr const char* kHowTo = "HowTo";
// The sound as the player set it: off (1) or on, and the music's and the effects' levels in
// percent (absent: full).
inline constexpr const char* kSoundOff = "SoundOff";
inline constexpr const char* kMusicVolume = "MusicVolume";
inline constexpr const char* kEffectsVolume = "EffectsVolume";
// The desktop window as the last session left it: its place and size out of full screen, and
// whether it was in full screen.
inline constexpr const char* kWindowX = "WindowX";
inline constexpr const char* kWindowY = "WindowY";
inline constexpr const char* kWindowWidth = "WindowWidth";
inline constexpr const char* kWindowHeight = "WindowHeight";
inline constexpr const char* kFullScreen = "FullScreen";

inline constexpr int kPacks = 17;
inline constexpr int kTracks = 4;

// "BUY1" .. "BUY17": car pack n is owned.
inline std::string PackOwnedKey(int pack) { return "BUY" + std::to_string(pack); }
// "Track1" .. "Track4": track n is owned.
inline std::string TrackOwnedKey(int track) { return "Track" + std::to_string(track); }

}  // namespace lw::keys
