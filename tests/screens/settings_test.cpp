// The two sound switches and the settings popup's links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/constants.h"
#include "screens/game_fixture.h"

namespace lw::testing {
namespace {

using nlohmann::json;

struct Switch {
  const char* name;
  const char* button;
  float volume;
  float wantVolume;
  bool wantCross;        // the settings popup's cross mark
  const char* wantIcon;  // the main menu's sound button
  bool wantClick;
};

class SoundSwitch : public ::testing::TestWithParam<Switch> {};

TEST_P(SoundSwitch, FlipsTheGlobalVolumeAndBothMarksShowIt) {
  const Switch& c = GetParam();
  Game g;
  const bool inSettings = std::string(c.button).rfind("SettingsMenu.", 0) == 0;
  if (inSettings) g.Run("press SettingsButton.OnClickSettingsButton");
  g.scene().audio().SetVolume(c.volume);
  g.Dump();
  g.Run(std::string("press ") + c.button);
  const json d = g.Dump();
  EXPECT_FLOAT_EQ(d["volume"].get<float>(), c.wantVolume);
  EXPECT_EQ(d["objects"]["SoundButton.TurnUpDownSound"]["sprite"], c.wantIcon);
  EXPECT_EQ(Game::Sounds(d),
            c.wantClick ? std::vector<std::string>{"soundSource/uiClick"} : std::vector<std::string>{});
  // The cross lives on the settings popup: it is seen once the popup is open.
  if (!inSettings) g.Run("press SettingsButton.OnClickSettingsButton");
  EXPECT_EQ(Game::Shown(g.Dump(), "SettingsMenu.soundCross"), c.wantCross);
}

// The settings rows are pressed on the open popup, the menu's sound button with it closed (the
// popup's backdrop covers the menu).
INSTANTIATE_TEST_SUITE_P(
    Switches, SoundSwitch,
    ::testing::Values(
        Switch{"SettingsOff", "SettingsMenu.TurnUpDownSound", 1.f, 0.f, true, "icon/sound_off", false},
        Switch{"SettingsOn", "SettingsMenu.TurnUpDownSound", 0.f, 1.f, false, "icon/sound_on", true},
        Switch{"SettingsHalfway", "SettingsMenu.TurnUpDownSound", 0.5f, 0.5f, false, "icon/sound_on", false},
        Switch{"ButtonOffShowsTheCrossToo", "SoundButton.TurnUpDownSound", 1.f, 0.f, true, "icon/sound_off", true},
        Switch{"ButtonOn", "SoundButton.TurnUpDownSound", 0.f, 1.f, false, "icon/sound_on", true},
        Switch{"ButtonHalfway", "SoundButton.TurnUpDownSound", 0.5f, 0.5f, false, "icon/sound_on", false}),
    CaseName());

// Sound off with one switch reads as off on the other, so its first press turns sound on.
TEST(SoundSwitch, EachSwitchUndoesTheOtherAndBothMarksAgree) {
  Game g;
  g.Run("press SoundButton.TurnUpDownSound");
  g.Run("press SettingsButton.OnClickSettingsButton");
  json d = g.Dump();
  EXPECT_FLOAT_EQ(d["volume"].get<float>(), 0.f);
  EXPECT_TRUE(Game::Shown(d, "SettingsMenu.soundCross"));
  g.Run("press SettingsMenu.TurnUpDownSound");
  d = g.Dump();
  EXPECT_FLOAT_EQ(d["volume"].get<float>(), 1.f);
  EXPECT_FALSE(Game::Shown(d, "SettingsMenu.soundCross"));
  EXPECT_EQ(d["objects"]["SoundButton.TurnUpDownSound"]["sprite"], "icon/sound_on");
  g.Run("press SettingsMenu.TurnUpDownSound");
  EXPECT_EQ(g.Dump()["objects"]["SoundButton.TurnUpDownSound"]["sprite"], "icon/sound_off");
}

struct Link {
  const char* name;
  const char* button;
  const char* address;
};

class SettingsLink : public ::testing::TestWithParam<Link> {};

TEST_P(SettingsLink, OpensItsPage) {
  Game g;
  g.Run("press SettingsButton.OnClickSettingsButton");
  g.Run(std::string("press ") + GetParam().button);
  EXPECT_EQ(g.Dump()["urls"], json::array({GetParam().address}));
}

INSTANTIATE_TEST_SUITE_P(Links, SettingsLink,
                         ::testing::Values(Link{"Facebook", "SettingsMenu.OpenSocialPage", Constants::kSocialPageUrl},
                                           Link{"Twitter", "SettingsMenu.OpenNewsFeed", Constants::kNewsFeedUrl},
                                           Link{"Contact", "SettingsMenu.OpenContact", Constants::kContactUrl},
                                           Link{"Rate", "SettingsMenu.RateTheGame", Constants::kStorePageUrl}),
                         CaseName());

}  // namespace
}  // namespace lw::testing
