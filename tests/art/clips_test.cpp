/*
 * Checks the clips listed in kClips, running each test once per row of that table. The samples
 * come from the shared Bank(), so they are not made again for each test. One test looks at length
 * and loudness over the whole clip, the other at its two ends, where a jump would be heard as a
 * click.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "art/art.h"
#include "art/art_bank.h"
#include "platform/asset_bank.h"

namespace lw::art {
namespace {

struct ClipCase {
  std::string name;
  float minSeconds;
  float maxSeconds;
  bool loops;
};

const ClipCase kClips[] = {
    {"music", 30.f, 120.f, true}, {"click", 0.04f, 0.1f, false}, {"collect", 0.15f, 0.3f, false},
    {"win", 1.f, 1.5f, false},    {"lose", 0.8f, 1.3f, false},   {"buy", 0.4f, 0.7f, false},
    {"howto", 0.6f, 1.f, false},
};

class Clips : public testing::TestWithParam<ClipCase> {};

TEST_P(Clips, HasItsLengthIsAudibleAndDoesNotClip) {
  const ClipCase& c = GetParam();
  const AudioClip* clip = Bank().FindClip(c.name);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->sampleRate, 44100);
  EXPECT_GE(clip->Seconds(), c.minSeconds);
  EXPECT_LE(clip->Seconds(), c.maxSeconds);
  const auto& s = clip->Samples();
  // One sample per frame means the clip is mono.
  ASSERT_EQ(s.size(), static_cast<std::size_t>(clip->frames));
  int peak = 0;
  double energy = 0;
  for (const std::int16_t v : s) {
    peak = std::max(peak, std::abs(static_cast<int>(v)));
    // Added up in double because squares of 16-bit samples reach 2^30, and two of those already
    // overflow an int.
    energy += static_cast<double>(v) * v;
  }
  const double rms = std::sqrt(energy / static_cast<double>(s.size())) / 32768.0;
  // Peaks near -3 dBFS: loud enough, with headroom and nothing at full scale.
  EXPECT_GT(peak, 32768 * 0.6);
  // Together the bounds keep the peak between about 19661 and 24576, roughly -4.4 to -2.5 dBFS.
  EXPECT_LT(peak, 32768 * 0.75);
  EXPECT_GT(rms, 0.02);
}

TEST_P(Clips, StartsAndEndsWithoutAClick) {
  const ClipCase& c = GetParam();
  const auto& s = Bank().FindClip(c.name)->Samples();
  // The clip's own largest jump between neighbouring samples is the yardstick for the loop's seam.
  int largestStep = 0;
  for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
  if (c.loops) {
    // Played round, the last frame runs into the first like any other pair of frames.
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
  } else {
    // 330 is about 1% of full scale, so a clip played once starts and stops close to silence.
    EXPECT_LT(std::abs(static_cast<int>(s.front())), 330);
    EXPECT_LT(std::abs(static_cast<int>(s.back())), 330);
  }
}

// The clip's name becomes the end of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(All, Clips, testing::ValuesIn(kClips),
                         [](const testing::TestParamInfo<ClipCase>& p) { return p.param.name; });

}  // namespace
}  // namespace lw::art
