// A whole bot session of the real program: afterwards neither its development log nor its
// analytics log holds the installation's push token, which the session kept in its own file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "backends/local/local_analytics.h"
#include "backends/local/local_app_platform.h"
#include "support/scenario.h"

namespace lw::testing {
namespace {

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::size_t Lines(const std::string& text) {
  std::size_t n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

TEST(BotSessionTest, NeitherLogOfAWholeBotSessionHoldsThePushToken) {
  TempFolder folder;
  const std::string command = std::string("'") + LANEWISE_BINARY +
                              "' --headless --bot --runs 3 --seed 11 --data-dir '" + folder.path().string() + "' > '" +
                              (folder.path() / "runs.jsonl").string() + "' 2> '" +
                              (folder.path() / "stderr.txt").string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << Read(folder.path() / "stderr.txt");
  ASSERT_EQ(Lines(Read(folder.path() / "runs.jsonl")), 3u);

  std::string token = Read(folder.path() / local::LocalAppPlatform::kTokenFileName);
  ASSERT_FALSE(token.empty());
  token.erase(token.find_last_not_of('\n') + 1);
  ASSERT_GE(token.size(), 32u);

  const std::string devLog = Read(folder.path() / "lanewise.log");
  const std::string analytics = Read(folder.path() / local::LocalAnalytics::kFileName);
  const std::string console = Read(folder.path() / "stderr.txt") + Read(folder.path() / "runs.jsonl");
  // The session did register and did report: there was something to leak.
  ASSERT_NE(devLog.find("Received Registration Token: "), std::string::npos);
  ASSERT_GE(Lines(analytics), 3u) << analytics;  // a score event for each run at least
  EXPECT_EQ(devLog.find(token), std::string::npos);
  EXPECT_EQ(analytics.find(token), std::string::npos);
  EXPECT_EQ(console.find(token), std::string::npos);
  // Nor any long piece of it.
  const std::string piece = token.substr(token.size() - 24);
  EXPECT_EQ(devLog.find(piece), std::string::npos);
  EXPECT_EQ(analytics.find(piece), std::string::npos);
}

}  // namespace
}  // namespace lw::testing
