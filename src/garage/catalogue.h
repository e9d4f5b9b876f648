// What the garage sells and what the tracks look like: prices, the counter events of purchases,
// and the camera colour of each track. The shop's scene reads the prices from here too, so the
// price a player reads is the price they pay.
#pragma once

#include <array>
#include <cstdint>

#include "platform/math.h"

namespace lw::garage {

struct Offer {
  int number;          // pack 2..17 or track 2..4
  std::int32_t price;  // coins
  const char* event;   // counter event sent once the purchase is stored and shown
};

inline constexpr int kModelsPerPack = 4;
inline constexpr int kPackMarks = 16;  // owned marks of packs 2..17
inline constexpr int kTrackMarks = 3;  // owned marks of tracks 2..4
inline constexpr int kDemoTracks = 7;

inline constexpr std::array<Offer, 16> kPackOffers{{
    {2, 250, "Car2"},
    {3, 500, "Car3"},
    {4, 700, "Car4"},
    {5, 1000, "Car5"},
    {6, 1000, "Car6"},
    {7, 1000, "Car7"},
    {8, 1500, "Car8"},
    {9, 1500, "Car9"},
    {10, 1500, "Car10"},
    {11, 1500, "Car11"},
    {12, 1500, "Car12"},
    {13, 1500, "Car13"},
    {14, 1500, "Car14"},
    {15, 3000, "Car15"},
    {16, 4000, "Car16"},
    {17, 5000, "Car17"},
}};

// Track 4 costs the same as track 3.
inline constexpr std::array<Offer, 3> kTrackOffers{{
    {2, 1000, "Track2"},
    {3, 2000, "Track3"},
    {4, 2000, "Track4"},
}};

// The offer of pack 2..17 or track 2..4; null for anything else (pack 1 and track 1 are never sold).
inline const Offer* PackOffer(int pack) {
  return pack >= 2 && pack <= 17 ? &kPackOffers[static_cast<std::size_t>(pack - 2)] : nullptr;
}
inline const Offer* TrackOffer(int track) {
  return track >= 2 && track <= 4 ? &kTrackOffers[static_cast<std::size_t>(track - 2)] : nullptr;
}

// The name a track goes by in the garage, after the land it runs through; empty for no track.
inline const char* TrackName(int track) {
  constexpr const char* kNames[] = {"DOWNTOWN", "PALM COAST", "NEON NIGHT", "RED CANYON"};
  return track >= 1 && track <= 4 ? kNames[track - 1] : "";
}

// The camera background behind each track, opaque.
inline Color TrackColour(int track) {
  switch (track) {
    case 1:
      return Color::Rgb255(59, 66, 71);
    case 2:
      return Color::Rgb255(59, 62, 103);
    case 3:
      return Color::Rgb255(34, 46, 111);
    case 4:
      return Color::Rgb255(83, 50, 55);
    default:
      return Color::Rgb255(0, 0, 0);
  }
}

}  // namespace lw::garage
