// Music and effects: one effect at a time on the effects player, the music that starts on the
// first frame and goes on, and the volume steps that are refused whole when they leave 0..1.
#include <gtest/gtest.h>

#include "road/road_world.h"

namespace lw::testing {
namespace {

// Checks the audio manager from two sides: the clip, playing flag and volume of its two sources,
// and the scene's log of started clips. Each test builds its own RoadWorld, so no sound or volume
// carries over. Most wake the world and run one frame, which starts the music, before calling the
// manager. Game over is entered through the game's state, so the lose sound is tested as a run
// triggers it.
TEST(Sound, MusicStartsOnTheFirstFrameAndLoops) {
  RoadWorld w;
  w.Wake();
  EXPECT_FALSE(w.Played("gameMusic"));
  w.Frames(1);
  EXPECT_TRUE(w.Played("gameMusic"));
  w.Seconds(3);  // longer than the one-second clip
  EXPECT_TRUE(w.audio->musicSource->isPlaying());
}

TEST(Sound, ANewEffectCutsOffTheOneStillPlaying) {
  RoadWorld w;
  w.Wake();
  w.Frames(1);
  w.audio->PlayUIClick();
  w.Frames(2);
  // The click must still be sounding here, or the next call would have nothing to cut off.
  ASSERT_TRUE(w.audio->soundSource->isPlaying());
  w.audio->PlayCollectSound();
  EXPECT_EQ(w.audio->soundSource->clip, w.audio->collect);
  EXPECT_TRUE(w.audio->soundSource->isPlaying());
  const auto played = w.scene.audio().TakePlayed();
  ASSERT_GE(played.size(), 2u);
  EXPECT_EQ(played.back().source, "soundSource");
  EXPECT_EQ(played.back().clip, "collect");
}

TEST(Sound, AtGameOverTheLoseSoundReplacesTheCollectSoundAndTheMusicGoesOn) {
  RoadWorld w;
  w.Wake();
  w.Frames(1);
  w.game->SetState<GamePlayState>();
  w.audio->PlayCollectSound();
  w.game->SetState<GameOverState>();
  EXPECT_EQ(w.audio->soundSource->clip, w.audio->loseSound);
  EXPECT_TRUE(w.audio->soundSource->isPlaying());
  EXPECT_TRUE(w.audio->musicSource->isPlaying());
  EXPECT_EQ(w.audio->musicSource->clip, w.audio->gameMusic);
}

TEST(Sound, TheWinJingleStopsTheMusic) {
  RoadWorld w;
  w.Wake();
  w.Frames(1);
  w.audio->PlayWinSound();
  EXPECT_FALSE(w.audio->musicSource->isPlaying());
  EXPECT_EQ(w.audio->soundSource->clip, w.audio->winSound);
  w.audio->PlayGameMusic();
  EXPECT_TRUE(w.audio->musicSource->isPlaying());
  w.audio->StopGameMusic();
  EXPECT_FALSE(w.audio->musicSource->isPlaying());
}

struct VolumeStep {
  bool music;
  float start;
  float step;
  float expected;
};

class Volume : public ::testing::TestWithParam<VolumeStep> {};

TEST_P(Volume, StepsThatLeaveTheRangeAreRefusedWhole) {
  const VolumeStep& v = GetParam();
  RoadWorld w;
  w.Wake();
  AudioSource* source = v.music ? w.audio->musicSource : w.audio->soundSource;
  AudioSource* other = v.music ? w.audio->soundSource : w.audio->musicSource;
  source->volume = v.start;
  // At 0.5, a step applied to the wrong source would show up in the last check.
  other->volume = 0.5f;
  if (v.music)
    w.audio->SetSoundMusicVolume(v.step);
  else
    w.audio->SetSoundFxVolume(v.step);
  EXPECT_EQ(source->volume, v.expected);
  EXPECT_EQ(other->volume, 0.5f);
}

// The first row tells refusal from clamping: 0.75 + 0.5 = 1.25 leaves 0.75, where a clamp would
// give 1. The limits themselves are allowed: 0.75 + 0.25 = 1 and 0.25 - 0.25 = 0.
INSTANTIATE_TEST_SUITE_P(Edges, Volume,
                         ::testing::Values(VolumeStep{false, 0.75f, 0.5f, 0.75f}, VolumeStep{false, 0.75f, 0.25f, 1.f},
                                           VolumeStep{false, 0.25f, -0.25f, 0.f}, VolumeStep{true, 0.f, -0.1f, 0.f},
                                           VolumeStep{true, 0.5f, -0.25f, 0.25f}, VolumeStep{true, 1.f, 0.01f, 1.f}));

TEST(Sound, WithoutPlayersNothingBreaks) {
  RoadWorld w;
  // Cleared before Wake, so waking and the first frame's music start meet the null sources too.
  w.audio->musicSource = nullptr;
  w.audio->soundSource = nullptr;
  w.Wake();
  w.Frames(1);
  w.audio->PlayCollectSound();
  w.audio->PlayWinSound();
  w.audio->SetSoundFxVolume(0.1f);
  EXPECT_TRUE(w.scene.audio().played().empty());
}

}  // namespace
}  // namespace lw::testing
