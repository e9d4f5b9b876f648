// A bot's session heard through the real mixer: SDL's "disk" audio driver writes what the device
// would have played, the game runs no faster than the device takes it in, and not one sample of
// the whole session may reach full scale. LANEWISE_SOUND_MINUTES sets the session's length (one
// minute by default; the figures in docs/ are of ten).
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "app/bot.h"
#include "app/session.h"
#include "backends/sdl/mixer_output.h"
#include "platform/scene.h"
#include "support/scenario.h"

namespace lw::testing {
namespace {

namespace fs = std::filesystem;

bool HasDiskDriver() {
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i)
    if (std::string(SDL_GetAudioDriver(i)) == "disk") return true;
  return false;
}

std::uintmax_t SizeOf(const fs::path& file) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(file, ec);
  return ec ? 0 : size;
}

double Minutes() {
  const char* asked = std::getenv("LANEWISE_SOUND_MINUTES");
  const double minutes = asked ? std::atof(asked) : 1.0;
  return minutes > 0.0 ? minutes : 1.0;
}

TEST(SoundSession, ABotsSessionNeverReachesFullScale) {
  if (!HasDiskDriver()) GTEST_SKIP() << "this SDL has no disk audio driver to record what is played";
  TempFolder folder;
  const fs::path device = folder.path() / "device.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", device.c_str(), 1);
  // A millisecond per buffer: the session is heard many times faster than it would be played.
  setenv("SDL_DISKAUDIODELAY", "1", 1);
  auto mixer = sdl::MixerOutput::Open();
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_TRUE(mixer) << "the disk device did not open";
  const double bytesPerSecond = mixer->frequency() * mixer->channelCount() * 2.0;

  AppOptions options;
  options.headless = true;
  options.dataDir = (folder.path() / "data").string();
  std::string error;
  auto session = Session::Open(options, error);
  ASSERT_TRUE(session) << error;
  Scene& scene = session->scene();
  scene.audio().SetOutput(mixer.get());
  // At each frame's drawing step, as in the window: the long clips come in, and the game waits
  // for the device to have played up to its own time, so that every sound falls where it would.
  scene.drawHook = [&] {
    mixer->Pump();
    const double gameSeconds = scene.clock().exactTime();
    while (static_cast<double>(SizeOf(device)) / bytesPerSecond < gameSeconds)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
  };

  // Short runs, so that the session holds many of each sound: clicks, catches, crashes, menus.
  Bot bot(*session, BotStyle{.maxScore = 30});
  const double seconds = Minutes() * 60.0;
  int runs = 0;
  while (scene.clock().exactTime() < seconds) {
    ASSERT_TRUE(bot.PlayRun(++runs, error)) << error;
  }
  scene.drawHook = nullptr;
  scene.audio().SetOutput(nullptr);
  mixer.reset();

  std::ifstream in(device, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  std::size_t clipped = 0, sounding = 0;
  int peak = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    std::int16_t v;
    std::memcpy(&v, &bytes[i], 2);
    peak = std::max(peak, std::abs(static_cast<int>(v)));
    if (v != 0) ++sounding;
    if (v >= 32767 || v <= -32767) ++clipped;
  }
  const double heard = static_cast<double>(bytes.size()) / bytesPerSecond;
  std::printf("%.1f s heard over %d runs: %zu samples at full scale, peak %d (%.2f dBFS)\n", heard, runs, clipped, peak,
              20.0 * std::log10(std::max(peak, 1) / 32768.0));
  EXPECT_GE(heard, seconds * 0.99);
  EXPECT_GT(sounding, bytes.size() / 4) << "the session was mostly silence";
  EXPECT_EQ(clipped, 0u) << "peak " << peak;
}

}  // namespace
}  // namespace lw::testing
