// The server's settings file (--config): what an administrator writes there reaches the server,
// the command line still wins, and a name the server does not know stops it instead of being
// dropped without a word.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "server/server_options.h"

namespace {

namespace fs = std::filesystem;

// Each test writes a settings file into a temporary folder of its own, passes its path to
// ParseServerOptions in this same process, and judges the result by the returned optional and the
// fields filled in.
class ServerOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // create_directories accepts a folder that already exists, so the two random draws are what
    // keep test programs running side by side apart.
    folder_ = fs::temp_directory_path() / ("lanewise-options-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Each call truncates the same file, so a path returned earlier in a test then leads to the
  // newest text. The temporary stream closes at the end of its statement, which puts the text on
  // disk before the path is used.
  std::string Settings(const std::string& text) {
    const fs::path file = folder_ / "lanewise-server.conf";
    std::ofstream(file) << text;
    return file.string();
  }

  // Parses the arguments (after the program's name); the exit code when the parse stops.
  std::optional<int> Parse(std::vector<std::string> args, lw::server::ServerOptions& options) {
    // The name goes in before the pointers are taken, because inserting moves the strings that
    // argv points into.
    args.insert(args.begin(), "lanewise-server");
    std::vector<char*> argv;
    argv.reserve(args.size());
    for (std::string& arg : args) argv.push_back(arg.data());
    return lw::server::ParseServerOptions(static_cast<int>(argv.size()), argv.data(), options);
  }

  fs::path folder_;
};

TEST_F(ServerOptionsTest, TheFileSetsOptionsAndTheCommandLineWins) {
  const std::string file = Settings(
      "# a comment\n"
      "listen = \"0.0.0.0:9090\"\n"
      "database = \"sqlite:/srv/boards.db\"\n"
      "workers = 3\n"
      "runs-per-hour = 7\n"
      "allow-origin = \"https://play.example.org\"\n");
  lw::server::ServerOptions fromFile;
  EXPECT_EQ(Parse({"--config", file}, fromFile), std::nullopt);
  EXPECT_EQ(fromFile.listen, "0.0.0.0:9090");
  EXPECT_EQ(fromFile.database, "sqlite:/srv/boards.db");
  EXPECT_EQ(fromFile.workers, 3);
  EXPECT_EQ(fromFile.limits.runsPerPlayerHour, 7);
  EXPECT_EQ(fromFile.limits.allowedOrigin, "https://play.example.org");

  // A fresh object, so workers can be 3 here only through this parse and not as a leftover of the
  // first.
  lw::server::ServerOptions overridden;
  EXPECT_EQ(Parse({"--config", file, "--listen", "127.0.0.1:7070"}, overridden), std::nullopt);
  EXPECT_EQ(overridden.listen, "127.0.0.1:7070");
  EXPECT_EQ(overridden.workers, 3);
}

TEST_F(ServerOptionsTest, AFileTheServerCannotTakeStopsIt) {
  struct Case {
    const char* name;
    const char* text;
  };
  for (const Case& c :
       {Case{"a misspelt name", "lisen = \"127.0.0.1:8080\"\n"}, Case{"a value out of range", "workers = 100000\n"},
        Case{"a number that is not one", "queue = \"many\"\n"}}) {
    lw::server::ServerOptions options;
    const auto code = Parse({"--config", Settings(c.text)}, options);
    // Fatal, since the next line dereferences the optional, which is undefined when it is empty.
    ASSERT_TRUE(code.has_value()) << c.name;
    EXPECT_NE(*code, 0) << c.name;
  }
  lw::server::ServerOptions options;
  const auto missing = Parse({"--config", (folder_ / "absent.conf").string()}, options);
  ASSERT_TRUE(missing.has_value());
  EXPECT_NE(*missing, 0);
}

}  // namespace
