// The one table of saved-integer keys. Every key string of the game is spelled here and only here.
#pragma once

#include <string>

namespace lw::keys {

inline constexpr const char* FirstOpen = "FirstOpen";
inline constexpr const char* Coins = "Coins";
inline constexpr const char* HighScore = "HighScore";
inline constexpr const char* TotalScore = "TotalScore";
inline constexpr const char* TotalGames = "TotalGames";
inline constexpr const char* CARL = "CARL";
inline constexpr const char* CARR = "CARR";
inline constexpr const char* CARM1 = "CARM1";
inline constexpr const char* CARM2 = "CARM2";
inline constexpr const char* Road = "Road";
inline constexpr const char* LeftBrain = "LeftBrain";
inline constexpr const char* RightBrain = "RightBrain";
inline constexpr const char* Collected = "Collected";
inline constexpr const char* Dodged = "Dodged";
inline constexpr const char* ProMode = "ProMode";
inline constexpr const char* HowTo = "HowTo";

inline constexpr int kPacks = 17;
inline constexpr int kTracks = 4;

// "BUY1" .. "BUY17": car pack n is owned.
inline std::string BUY(int pack) { return "BUY" + std::to_string(pack); }
// "Track1" .. "Track4": track n is owned.
inline std::string Track(int track) { return "Track" + std::to_string(track); }

}  // namespace lw::keys
