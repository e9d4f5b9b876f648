// The clips played through the real mixer path: SDL's "disk" audio driver writes what the
// device would have played to a file, which is read back and compared with the clip.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "art/art.h"
#include "backends/sdl/mixer_output.h"
#include "platform/asset_bank.h"
#include "platform/audio.h"
#include "platform/audio_clip.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "support/scenario.h"

namespace lw::testing {
namespace {

bool HasDiskDriver() {
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i)
    if (std::string(SDL_GetAudioDriver(i)) == "disk") return true;
  return false;
}

// What a mixer session played: interleaved stereo 16-bit, as the device was opened.
class DiskDevice {
 public:
  DiskDevice() : file(folder.path() / "device.raw") {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    // A millisecond per buffer instead of the buffer's own length: many times faster than real
    // time, and the file still holds every sample in order.
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    output = sdl::MixerOutput::Open();
  }
  ~DiskDevice() { unsetenv("SDL_AUDIODRIVER"); }

  // Bytes the device has written to its file so far.
  std::uintmax_t Written() const {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    return ec ? 0 : size;
  }
  // Polls until the device has written more than `bytes` (true), or a minute has passed.
  bool WaitUntilWrittenPast(std::uintmax_t bytes) const {
    for (int i = 0; i < 60000; ++i) {
      if (Written() > bytes) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  // Waits for the source to finish, closes the device and returns the left channel.
  std::vector<std::int16_t> Finish(const AudioSource& source) {
    for (int i = 0; i < 60000 && output->IsPlaying(source); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The buffer that held the last samples may still be on its way: once the file grows past
    // where it stood when the source stopped, that buffer is in it.
    EXPECT_TRUE(WaitUntilWrittenPast(Written())) << "the device stopped writing";
    EXPECT_EQ(output->channelCount(), 2);
    output.reset();
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::int16_t> left;
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
      std::int16_t v;
      std::memcpy(&v, &bytes[i], 2);
      left.push_back(v);
    }
    return left;
  }

  TempFolder folder;
  std::filesystem::path file;
  std::unique_ptr<sdl::MixerOutput> output;
};

// From the first to the last sample that is not silence; empty when all are silent.
std::vector<std::int16_t> Sounding(const std::vector<std::int16_t>& s) {
  auto first = std::find_if(s.begin(), s.end(), [](std::int16_t v) { return v != 0; });
  if (first == s.end()) return {};
  auto last = std::find_if(s.rbegin(), s.rend(), [](std::int16_t v) { return v != 0; });
  return {first, last.base()};
}

// A clip's sample as a channel at full volume plays it: the mixer leaves every channel headroom.
int AtFullVolume(int sample) { return sample * static_cast<int>(kMixHeadroom * MIX_MAX_VOLUME) / MIX_MAX_VOLUME; }

// The rendered sound matches the clip played at full volume: as long, and every sample within
// rounding of the format conversions on the way.
::testing::AssertionResult SameSound(const std::vector<std::int16_t>& played,
                                     const std::vector<std::int16_t>& samples) {
  // Scaled down, the clip's quietest edges may have become silence.
  std::vector<std::int16_t> scaled;
  for (const std::int16_t v : samples) scaled.push_back(static_cast<std::int16_t>(AtFullVolume(v)));
  const std::vector<std::int16_t> clip = Sounding(scaled);
  if (played.size() != clip.size())
    return ::testing::AssertionFailure() << played.size() << " samples played, the clip has " << clip.size();
  for (std::size_t i = 0; i < clip.size(); ++i)
    if (std::abs(played[i] - clip[i]) > 2)
      return ::testing::AssertionFailure()
             << "sample " << i << " is " << played[i] << ", the clip at full volume has " << clip[i];
  return ::testing::AssertionSuccess();
}

AudioClip Tone(const std::string& name, int frames, int period) {
  AudioClip clip;
  clip.name = name;
  clip.frames = frames;
  clip.synth = [=](std::vector<std::int16_t>& s) {
    for (int i = 0; i < frames; ++i)
      s[static_cast<std::size_t>(i)] = static_cast<std::int16_t>((i / period) % 2 ? 8000 : -8000);
  };
  return clip;
}

class Sound : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HasDiskDriver()) GTEST_SKIP() << "this SDL has no disk audio driver to record what is played";
  }
  MemoryStore store_;
  AssetBank assets_;
  Scene scene_{store_, assets_};
  AudioSource& Source(const std::string& name) { return scene_.CreateObject(name).AddComponent<AudioSource>(); }
};

TEST_F(Sound, PlaysAClipSampleForSample) {
  AudioClip tone = Tone("tone", 4410, 50);
  AudioSource& source = Source("fx");
  DiskDevice device;
  ASSERT_TRUE(device.output) << "the disk device did not open";
  device.output->Play(source, tone, 1.f, false);
  const auto played = Sounding(device.Finish(source));
  EXPECT_TRUE(SameSound(played, Sounding(tone.Samples())));
}

TEST_F(Sound, ANewClipCutsOffWhatTheSameSourcePlayed) {
  AudioClip longTone = Tone("long", 44100 * 20, 40);
  AudioClip shortTone = Tone("short", 2205, 25);
  AudioSource& source = Source("fx");
  DiskDevice device;
  ASSERT_TRUE(device.output);
  device.output->Play(source, longTone, 1.f, false);
  // The long clip has reached the device (a few buffers of it) before the short one cuts in.
  ASSERT_TRUE(device.WaitUntilWrittenPast(device.Written() + 4 * 4096));
  device.output->Play(source, shortTone, 1.f, false);
  const auto played = Sounding(device.Finish(source));
  ASSERT_GE(played.size(), shortTone.Samples().size());
  EXPECT_LT(played.size(), longTone.Samples().size()) << "the long clip went on";
  // The output ends with the short clip whole and alone.
  const std::vector<std::int16_t> tail(played.end() - static_cast<std::ptrdiff_t>(shortTone.Samples().size()),
                                       played.end());
  EXPECT_TRUE(SameSound(tail, shortTone.Samples()));
}

TEST_F(Sound, TheGlobalVolumeScalesEverySource) {
  AudioClip tone = Tone("tone", 4410, 50);
  AudioSource& source = Source("fx");
  DiskDevice device;
  ASSERT_TRUE(device.output);
  device.output->SetMasterVolume(0.5f);
  device.output->Play(source, tone, 1.f, false);
  const auto played = Sounding(device.Finish(source));
  ASSERT_FALSE(played.empty());
  const auto peak = *std::max_element(played.begin(), played.end());
  EXPECT_NEAR(peak, AtFullVolume(4000), 100);
}

TEST_F(Sound, MusicLoopsWhenItsSourceLoops) {
  AudioClip tone = Tone("loop", 441, 21);
  AudioSource& source = Source("music");
  DiskDevice device;
  ASSERT_TRUE(device.output);
  device.output->Play(source, tone, 1.f, /*loop=*/true);
  // The buffer on its way to the file when Play was called may have been mixed before it; only
  // what is written after that buffer surely was mixed with the clip playing.
  ASSERT_TRUE(device.WaitUntilWrittenPast(device.Written()));
  // Four clip lengths of stereo 16-bit samples written: a clip that did not loop would be over.
  ASSERT_TRUE(device.WaitUntilWrittenPast(device.Written() + 4 * tone.Samples().size() * 4));
  EXPECT_TRUE(device.output->IsPlaying(source)) << "a 10 ms clip still playing after four of its lengths";
  device.output->Stop(source);
  const auto played = Sounding(device.Finish(source));
  EXPECT_GT(played.size(), 3u * tone.Samples().size());
}

// A long clip is made away from the thread that asked for it and starts once Pump() finds it
// ready; a source that is stopped or given another clip before then never plays it.
class LongClip : public Sound {
 protected:
  void SetUp() override {
    Sound::SetUp();
    if (IsSkipped()) return;
    clip_ = Tone("long", static_cast<int>(44100 * (sdl::MixerOutput::kSynthesizeAheadSeconds + 1.f)), 60);
    auto tone = clip_.synth;
    clip_.synth = [this, tone](std::vector<std::int16_t>& s) {
      madeOn_ = std::this_thread::get_id();
      tone(s);
      made_ = true;
    };
  }
  // Pumps, as the window does once a frame, until the clip is made and a play that waited for
  // it has started.
  void PumpUntilMade(sdl::MixerOutput& output) {
    for (int i = 0; i < 20000 && output.IsBeingMade(clip_); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      output.Pump();
    }
  }
  AudioClip clip_;
  std::atomic<bool> made_ = false;
  std::thread::id madeOn_;
};

TEST_F(LongClip, IsMadeOnAWorkerAndPlaysWhenReady) {
  AudioSource& source = Source("music");
  DiskDevice device;
  ASSERT_TRUE(device.output);
  device.output->Play(source, clip_, 1.f, false);
  EXPECT_TRUE(device.output->IsPlaying(source)) << "a source waiting for its clip counts as playing";
  PumpUntilMade(*device.output);
  ASSERT_TRUE(made_);
  EXPECT_NE(madeOn_, std::this_thread::get_id());
  const auto played = Sounding(device.Finish(source));
  EXPECT_TRUE(SameSound(played, Sounding(clip_.Synthesize())));
}

TEST_F(LongClip, IsNotHeardWhenItsSourceMovedOnBeforeItWasReady) {
  const struct {
    const char* what;
    bool stop;  // else another clip is played on the source
  } cases[] = {{"stopped", true}, {"given a short clip", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    made_ = false;
    const AudioClip shortTone = Tone("short", 2205, 25);
    AudioSource& source = Source(std::string("music-") + c.what);
    DiskDevice device;
    ASSERT_TRUE(device.output);
    device.output->Play(source, clip_, 1.f, true);
    if (c.stop)
      device.output->Stop(source);
    else
      device.output->Play(source, shortTone, 1.f, false);
    PumpUntilMade(*device.output);
    ASSERT_TRUE(made_);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto played = Sounding(device.Finish(source));
    if (c.stop)
      EXPECT_TRUE(played.empty()) << played.size() << " samples heard";
    else
      EXPECT_TRUE(SameSound(played, Sounding(shortTone.Samples())));
  }
}

TEST(SoundWithoutADevice, IsSilenceAndOneLogLine) {
  std::vector<std::string> errors;
  const int sink = log::AddSink([&](LogLevel level, const std::string& text) {
    if (level == LogLevel::Error) errors.push_back(text);
  });
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto output = sdl::MixerOutput::Open();
  unsetenv("SDL_AUDIODRIVER");
  log::RemoveSink(sink);
  EXPECT_EQ(output, nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("No sound"), std::string::npos) << errors[0];
}

// However the game's sounds fall on one another, nothing reaches full scale: the loudest three
// of its clips (as many as ever sound at once: the music, an effect, a one-shot) with their peaks
// on the same sample, each at full volume, stay below it.
TEST(SoundHeadroom, TheLoudestClipsTogetherStayBelowFullScale) {
  AssetBank bank;
  art::AddAll(bank);
  std::vector<int> peaks;
  for (const auto& [name, clip] : bank.clips()) {
    int peak = 0;
    for (const std::int16_t v : clip->Samples()) peak = std::max(peak, std::abs(static_cast<int>(v)));
    peaks.push_back(AtFullVolume(peak));
  }
  ASSERT_GE(peaks.size(), 3u);
  std::sort(peaks.rbegin(), peaks.rend());
  EXPECT_LT(peaks[0] + peaks[1] + peaks[2], 32767)
      << "the three loudest peak at " << peaks[0] << ", " << peaks[1] << " and " << peaks[2];
}

// Every clip of the game, through the same path: heard, and exactly as long as it says.
TEST_F(Sound, EveryClipOfTheGameSoundsForItsLength) {
  AssetBank bank;
  art::AddAll(bank);
  ASSERT_FALSE(bank.clips().empty());
  for (const auto& [name, clip] : bank.clips()) {
    SCOPED_TRACE(name);
    const auto& own = clip->Samples();
    ASSERT_EQ(static_cast<int>(own.size()), clip->frames);
    ASSERT_EQ(clip->sampleRate, 44100);
    // The music is checked from the synthesizer: through the device it would take a while.
    if (clip->Seconds() > 5.f) {
      const auto heard = Sounding(own);
      EXPECT_GT(heard.size(), own.size() * 9 / 10) << "long silences in the music";
      continue;
    }
    AudioSource& source = Source("fx-" + name);
    DiskDevice device;
    ASSERT_TRUE(device.output);
    device.output->Play(source, *clip, 1.f, false);
    const auto played = Sounding(device.Finish(source));
    EXPECT_FALSE(played.empty()) << "silent";
    EXPECT_TRUE(SameSound(played, Sounding(own)));
    // Sounding, not padding: the audible part spans most of the clip.
    EXPECT_GT(played.size(), own.size() / 2);
  }
}

}  // namespace
}  // namespace lw::testing
