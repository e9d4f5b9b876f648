// The sound as the player leaves it: the switch and the music's and effects' levels are kept in
// the save and sound the same at the next launch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio.h"
#include "screens/game_fixture.h"

namespace lw::testing {
namespace {

using nlohmann::json;

float SourceVolume(Scenario& s, const std::string& name) {
  GameObject* object = s.session().scene().FindAny(name);
  return object ? object->GetComponent<AudioSource>()->volume : -1.f;
}

// Presses on the settings popup, the game closed, then opened again on the same folder.
TEST(SoundLevels, TheSwitchAndBothLevelsAreKeptForTheNextLaunch) {
  TempFolder folder;
  {
    Scenario s(AppOptions{}, folder.path());
    s.Run(std::vector<std::string>{"set FirstOpen 1", "wait 0.5", "press SettingsButton.OnClickSettingsButton"});
    for (int i = 0; i < 3; ++i) s.Run("press SoundLevels.MusicDown");
    // Past the bottom: the level stays at 0.
    for (int i = 0; i < 12; ++i) s.Run("press SoundLevels.EffectsDown");
    s.Run("press SoundLevels.EffectsUp");
    s.Run("press SettingsMenu.TurnUpDownSound");
    const json d = s.Dump();
    EXPECT_EQ(d["objects"]["SoundLevels.musicLevel"]["text"], "70%");
    EXPECT_EQ(d["objects"]["SoundLevels.effectsLevel"]["text"], "10%");
    EXPECT_FLOAT_EQ(d["volume"].get<float>(), 0.f);
    EXPECT_FLOAT_EQ(SourceVolume(s, "AudioManager.musicSource"), 0.7f);
    for (const char* effects : {"AudioManager.soundSource", "Garage.audio", "ContinueButton.clickSource"})
      EXPECT_FLOAT_EQ(SourceVolume(s, effects), 0.1f) << effects;
  }
  {
    Scenario s(AppOptions{}, folder.path());
    s.Run("wait 0.5");
    const json d = s.Dump();
    EXPECT_FLOAT_EQ(d["volume"].get<float>(), 0.f) << "the sound came back on at the next launch";
    EXPECT_EQ(d["objects"]["SoundButton.TurnUpDownSound"]["sprite"], "icon/sound_off");
    EXPECT_EQ(d["objects"]["SoundLevels.musicLevel"]["text"], "70%");
    EXPECT_FLOAT_EQ(SourceVolume(s, "AudioManager.musicSource"), 0.7f);
    EXPECT_FLOAT_EQ(SourceVolume(s, "AudioManager.soundSource"), 0.1f);
    // Turned on again with the other switch: kept too.
    s.Run("press SoundButton.TurnUpDownSound");
    EXPECT_FLOAT_EQ(s.Dump()["volume"].get<float>(), 1.f);
  }
  Scenario s(AppOptions{}, folder.path());
  s.Run("wait 0.5");
  EXPECT_FLOAT_EQ(s.Dump()["volume"].get<float>(), 1.f);
}

TEST(SoundLevels, ASavedLevelOutOfRangeIsKeptWithinIt) {
  Game g({{"MusicVolume", 500}, {"EffectsVolume", -20}});
  const json d = g.Dump();
  EXPECT_EQ(d["objects"]["SoundLevels.musicLevel"]["text"], "100%");
  EXPECT_EQ(d["objects"]["SoundLevels.effectsLevel"]["text"], "0%");
  EXPECT_FLOAT_EQ(d["volume"].get<float>(), 1.f);
}

}  // namespace
}  // namespace lw::testing
