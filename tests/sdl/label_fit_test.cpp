// The texts of the screens a player reads keep (nearly) the size they were given: a text too long
// for its box wraps, and one that then does not fit the box's height is drawn smaller
// (renderer.cpp), down to a size that reads badly. Measured with the game's own font and text cache, on the
// reference 1080 x 1920 screen (canvas scale 1).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "backends/sdl/text_cache.h"
#include "backends/sdl/ttf_library.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "support/scenario.h"

namespace lw::testing {
namespace {

using Lines = std::vector<std::string>;

// A line is a little taller than its font size, so a text on one line may come out a little
// smaller than asked; one that wrapped onto more lines than its box holds comes out far smaller.
constexpr float kSmallest = 0.8f;

bool Below(const GameObject& object, const GameObject& root) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

struct ScreenCase {
  const char* name;
  Lines open;
  std::string root;
};

void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }

class LabelsFit : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(LabelsFit, AtTheirOwnSize) {
  const ScreenCase& c = GetParam();
  Scenario s;
  s.Run(Lines{"set HowTo 1", "wait 0.5"});
  s.Run(c.open);
  const Scene& scene = s.session().scene();
  const GameObject* root = scene.Find(c.root);
  ASSERT_NE(root, nullptr) << c.root << " is not shown";

  sdl::TtfLibrary ttf;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    sdl::TextCache texts(renderer, sdl::FontFile());
    int measured = 0;
    for (const auto& object : scene.objects()) {
      if (!object->activeInHierarchy() || !Below(*object, *root)) continue;
      const auto* label = object->GetComponent<Label>();
      const auto* rect = object->GetComponent<RectTransform>();
      if (!label || !rect || label->text.empty()) continue;
      const Rect box = rect->CanvasRect();
      const int size = static_cast<int>(std::lround(label->fontSize));
      const sdl::TextTexture text = texts.Get(label->text, size, {1.f, 1.f, 1.f, 1.f},
                                              static_cast<int>(std::lround(box.w)), label->align);
      ASSERT_GT(text.height, 0) << "the font is missing";
      ++measured;
      // As the renderer fits it: no larger than the box on either axis.
      const float fit = std::min(
          {1.f, box.w / static_cast<float>(text.width), box.h / static_cast<float>(text.height)});
      EXPECT_GE(fit, kSmallest) << object->name << " \"" << label->text << "\" takes " << text.width << " x "
                                << text.height << " at size " << size << " in a box of " << box.w << " x " << box.h;
    }
    EXPECT_GT(measured, 0);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LabelsFit,
    ::testing::Values(ScreenCase{"Menu", {}, "UIManager.mainMenu"},
                      ScreenCase{"HowToPlay", {"press ContinueButton.ShowHowToPlay"}, "ContinueButton.howToPlay"},
                      ScreenCase{"Pause", {"key Enter", "key P"}, "PauseMenu.overlay"},
                      ScreenCase{"TripleOffer",
                                 {"key Enter", "wait-until /objects/GameOver/shown true", "press Garage.tripleButton"},
                                 "Garage.tripleOffer"},
                      ScreenCase{"Settings", {"press SettingsButton.OnClickSettingsButton"}, "PopUp.settingsPopUp"},
                      ScreenCase{
                          "Statistics", {"press PlayerStatsButton.OnClickPlayerStatsButton"}, "PopUp.playerStatsPopUp"},
                      ScreenCase{"Shop", {"press Garage.ToggleSkinShop"}, "Garage.skinShop"},
                      ScreenCase{"Tracks", {"press Garage.ToggleTrackShop"}, "Garage.trackShop"},
                      ScreenCase{"GameOver", {"key Enter", "wait-until /objects/GameOver/shown true"}, "GameOver"},
                      ScreenCase{"Advert",
                                 {"key Enter", "wait-until /objects/GameOver/shown true",
                                  "press RewardedAds.OfferBonusCoins", "wait 0.5"},
                                 "LocalAds.overlay"},
                      ScreenCase{"Review", {"press ReviewRequest.AskForReview", "wait 1"}, "LocalReview.dialog"},
                      ScreenCase{"Leaderboard", {"press Leaderboards.ShowLeaderboard"}, "LocalGames.leaderboard"},
                      ScreenCase{"Achievements", {"press Leaderboards.ShowAchievements"}, "LocalGames.achievements"}));

}  // namespace
}  // namespace lw::testing
