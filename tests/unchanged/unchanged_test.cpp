// The game plays exactly as the build that made tests/unchanged/fixtures did (make_fixtures.sh
// there): its replays of every console scenario and of bot sessions play back to the same last
// state, the bot plays the same runs for three seeds, and the saved data folders of that build
// load and play the same. Objects are compared under today's names (app/old_names.h); everything
// else byte for byte. A difference is shown as where the two first part.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/old_names.h"
#include "proof/game_process.h"
#include "support/scenario.h"

namespace lw::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(LANEWISE_TEST_DIR) / "unchanged" / "fixtures";

// "" when equal; else where the two texts first part.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  if (expected == actual) return "";
  const auto [e, a] = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
  const auto at = static_cast<std::size_t>(e - expected.begin());
  const std::size_t from = at < 120 ? 0 : at - 120;
  return "they part at byte " + std::to_string(at) + "\nexpected: ..." + expected.substr(from, 240) +
         "\nactual:   ..." + actual.substr(from, 240);
}

// A dump line or a replay's last state as the fixture's build printed it, with each object under
// the name it has today; any other line as it is.
std::string UnderTodaysNames(const std::string& text) {
  std::string out;
  for (const std::string& line : proof::SplitLines(text)) {
    nlohmann::json state = nlohmann::json::parse(line, nullptr, false);
    if (state.is_object() && state.contains("objects") && state["objects"].is_object()) {
      nlohmann::json renamed = nlohmann::json::object();
      for (auto& [name, value] : state["objects"].items()) {
        const std::string* now = NewObjectName(name);
        renamed[now ? *now : name] = value;
      }
      state["objects"] = renamed;
      out += state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    } else {
      out += line + '\n';
    }
  }
  return out;
}

std::vector<std::string> Names(const fs::path& folder, const std::string& extension) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == extension) names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

class RecordedReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(RecordedReplay, PlaysBackToTheSameLastState) {
  const fs::path replay = kFixtures / "replays" / (GetParam() + ".replay");
  const proof::Ended ended = proof::RunGame({"--replay", replay.string()});
  EXPECT_TRUE(ended.exited && ended.code == 0) << ended.err;
  EXPECT_EQ(
      FirstDifference(UnderTodaysNames(proof::ReadFile(kFixtures / "replays" / (GetParam() + ".state"))), ended.out),
      "");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RecordedReplay, ::testing::ValuesIn(Names(kFixtures / "replays", ".replay")),
                         TestName);

class BotSeed : public ::testing::TestWithParam<std::string> {};

TEST_P(BotSeed, PlaysTheSameRunsFromAFreshInstall) {
  TempFolder data;
  const proof::Ended ended = proof::RunGame(
      {"--headless", "--bot", "--runs", "10", "--seed", GetParam(), "--data-dir", data.path().string()});
  EXPECT_TRUE(ended.exited && ended.code == 0) << ended.err;
  EXPECT_EQ(FirstDifference(proof::ReadFile(kFixtures / "bot" / ("seed" + GetParam() + ".out")), ended.out), "");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BotSeed, ::testing::Values("1", "5", "9"));

class SavedFolder : public ::testing::TestWithParam<std::string> {
 protected:
  // A copy of the saved folder, so that the fixture itself is never written.
  fs::path Copy(const TempFolder& into) const {
    const fs::path copy = into.path() / "data";
    fs::copy(kFixtures / "saves" / GetParam(), copy, fs::copy_options::recursive);
    return copy;
  }
};

TEST_P(SavedFolder, LoadsTheSame) {
  TempFolder scratch;
  const proof::Ended ended = proof::RunGame({"--headless", "--data-dir", Copy(scratch).string(), "--script", "-"},
                                            "wait 1\ndump\n");
  EXPECT_TRUE(ended.exited && ended.code == 0) << ended.err;
  EXPECT_EQ(FirstDifference(UnderTodaysNames(proof::ReadFile(kFixtures / "saves" / (GetParam() + ".dump"))), ended.out),
            "");
}

TEST_P(SavedFolder, PlaysTheSameOnIt) {
  TempFolder scratch;
  const proof::Ended ended = proof::RunGame(
      {"--headless", "--bot", "--runs", "2", "--seed", "3", "--data-dir", Copy(scratch).string()});
  EXPECT_TRUE(ended.exited) << ended.err;
  EXPECT_EQ(FirstDifference(proof::ReadFile(kFixtures / "saves" / (GetParam() + ".bot")), ended.out), "");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SavedFolder, ::testing::ValuesIn(Names(kFixtures / "saves", ".dump")), TestName);

}  // namespace
}  // namespace lw::testing
