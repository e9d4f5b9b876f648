// The player's own files in the data folder under bad luck and hostile set-ups: a disk that fills
// up, a wide umask, rights an older version left too wide, symbolic links put in their place,
// and contents the game did not write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include <nlohmann/json.hpp>

#include "backends/local/background_writer.h"
#include "backends/local/local_analytics.h"
#include "backends/local/local_app_platform.h"
#include "backends/local/local_games_store.h"
#include "support/fake_services.h"
#include "support/scenario.h"

namespace lw::testing {
namespace {

// Real files in a temporary folder are written through BackgroundWriter and the classes built on
// it, then checked for content, permission bits and log lines. Writes happen in the background, so
// a test calls Flush or lets the writer go out of scope before it reads. SmallDisk makes writes
// fail on demand, and Umask makes sure that tight permissions come from the code under test. This
// helper returns an empty string for a file it cannot open, so missing and empty look the same.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Uses lstat, so a link is described itself and not its target. A failed lookup gives 0xffff,
// which no masked mode can equal.
unsigned Mode(const std::filesystem::path& file) {
  struct stat info {};
  if (::lstat(file.c_str(), &info) != 0) return 0xffff;
  return info.st_mode & 07777;
}

// A disk with `room` bytes left: a write that does not fit writes what fits, then fails as a
// full disk does.
struct SmallDisk {
  // Shared with the closure that call() returns, so a test can change the space left after the
  // writer has taken the call.
  std::shared_ptr<long> room = std::make_shared<long>(0);
  WriteCall call() const {
    return [room = room](int fd, const char* bytes, std::size_t size) -> long {
      if (*room <= 0) {
        errno = ENOSPC;
        return -1;
      }
      // May write less than asked: with 4 bytes of room, a request for 10 writes 4 and returns 4,
      // and only the next call fails. The writer has to cope with both.
      const long n = static_cast<long>(
          ::write(fd, bytes, std::min<std::size_t>(size, static_cast<std::size_t>(*room))));
      if (n > 0) *room -= n;
      return n;
    };
  }
};

// Sets the umask for the life of the object.
struct Umask {
  // umask returns the previous mask, which the destructor restores. The mask holds for the whole
  // process, background threads included.
  explicit Umask(mode_t mask) : old(::umask(mask)) {}
  ~Umask() { ::umask(old); }
  mode_t old;
};

TEST(PlayerFilesTest, AFullDiskLeavesWholeAnalyticsLinesAndIsLoggedOnce) {
  TempFolder folder;
  const auto file = folder.path() / local::LocalAnalytics::kFileName;
  SmallDisk disk;
  *disk.room = 1000000;
  LogRecorder log;
  local::BackgroundWriter writer(disk.call());
  local::LocalAnalytics analytics(writer, file);
  analytics.LogEvent("Car2", "Owned", 1);
  writer.Flush();
  const std::string before = Read(file);
  ASSERT_FALSE(before.empty());

  *disk.room = 30;  // part of the next line fits, then the disk is full
  // The first attempt uses up the 30 bytes. Cutting the partial line off again does not give the
  // room back, so the later attempts fail too.
  for (int i = 0; i < 5; ++i) analytics.LogEvent("Car3", "Owned", 1);
  writer.Flush();
  EXPECT_EQ(Read(file), before) << "a failed write left part of a line";
  const auto errors = log.Containing("the disk is full");
  ASSERT_EQ(errors.size(), 1u) << "five failed writes, one line about them";
  EXPECT_EQ(errors[0].level, LogLevel::Error);
  EXPECT_NE(errors[0].text.find(file.string()), std::string::npos);

  *disk.room = 1000000;
  analytics.LogEvent("Car4", "Owned", 1);
  writer.Flush();
  std::ifstream in(file);
  std::vector<std::string> names;
  // parse throws on a broken line, so this loop also proves that each line is whole JSON.
  for (std::string line; std::getline(in, line);) names.push_back(nlohmann::json::parse(line).at("name"));
  // The five Car3 events are lost for good: they are not written later, once there is room again.
  EXPECT_EQ(names, (std::vector<std::string>{"Car2", "Car4"}));
  EXPECT_EQ(log.Containing("written again").size(), 1u);
}

TEST(PlayerFilesTest, AFullDiskKeepsTheOldWholeFile) {
  TempFolder folder;
  const auto file = folder.path() / "state.json";
  SmallDisk disk;
  *disk.room = 1000;
  LogRecorder log;
  local::BackgroundWriter writer(disk.call());
  writer.Replace(file, "old contents");
  writer.Flush();
  *disk.room = 4;
  // Only 4 bytes fit, so the new text must not touch the old file before it is complete.
  writer.Replace(file, "new contents that do not fit");
  writer.Replace(file, "nor these");
  writer.Flush();
  EXPECT_EQ(Read(file), "old contents");
  // The partly written temporary file must not be left behind either.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "state.json.tmp"));
  EXPECT_EQ(log.Containing("the disk is full").size(), 1u);
}

TEST(PlayerFilesTest, FilesAreOwnerOnlyWhateverTheUmaskAndNeverWrittenThroughALink) {
  enum class Before { Missing, Wide, LinkElsewhere };
  struct Case {
    const char* name;
    Before before;
    bool replace;  // Replace, or Append
  };
  // Three earlier states of the file, each with Append and with Replace.
  const std::vector<Case> cases{
      {"appended, new", Before::Missing, false},
      {"replaced, new", Before::Missing, true},
      {"appended, was 0666", Before::Wide, false},
      {"replaced, was 0666", Before::Wide, true},
      {"appended, a link in its place", Before::LinkElsewhere, false},
      {"replaced, a link in its place", Before::LinkElsewhere, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const auto file = folder.path() / "mine";
    const auto elsewhere = folder.path() / "elsewhere";
    std::ofstream(elsewhere) << "not the game's";
    ::chmod(elsewhere.c_str(), 0644);
    if (c.before == Before::Wide) {
      std::ofstream(file) << "earlier\n";
      ::chmod(file.c_str(), 0666);
    }
    if (c.before == Before::LinkElsewhere) std::filesystem::create_symlink(elsewhere, file);
    LogRecorder log;
    {
      // A zero mask removes no permission bits, so the 0600 checked below can only come from the
      // writer. Declared before the writer, it is destroyed after it, and the mask still holds
      // while the last writes finish.
      Umask wide(0);
      // There is no Flush in this block: the destructor has to complete the queued write.
      local::BackgroundWriter writer;
      if (c.replace)
        writer.Replace(file, "line\n");
      else
        writer.Append(file, "line\n");
    }
    EXPECT_EQ(Read(elsewhere), "not the game's");
    EXPECT_EQ(Mode(elsewhere), 0644u);
    // Append leaves the link alone, writes nothing and logs one line. Replace goes on to the
    // checks below, where the link has become a regular file.
    if (c.before == Before::LinkElsewhere && !c.replace) {
      // Not followed, and not replaced either: appending to it would mean following it.
      EXPECT_TRUE(std::filesystem::is_symlink(file));
      EXPECT_EQ(log.Containing("symbolic link").size(), 1u);
      continue;
    }
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    EXPECT_EQ(Mode(file), 0600u);
    // Only an append to an existing file keeps the earlier line, and that file's mode still
    // shrinks from 0666 to 0600.
    EXPECT_EQ(Read(file), c.before == Before::Wide && !c.replace ? "earlier\nline\n" : "line\n");
  }
}

// A score the game cannot hold is damage to that entry alone: the good score beside it, the
// player's name and the achievement are kept, and the file as it was is kept aside.
TEST(PlayerFilesTest, ScoresTheGameCannotHoldAreDamage) {
  struct Case {
    const char* score;
    bool kept;
  };
  // The kept values include both ends of the signed 64-bit range. 9223372036854775808 is one too
  // many, 12.5 is not whole, and the last case is a string.
  const std::vector<Case> cases{
      {"42", true},
      {"-9223372036854775808", true},
      {"9223372036854775807", true},
      {"9223372036854775808", false},
      {"18446744073709551615", false},
      {"1e308", false},
      {"-1e308", false},
      {"12.5", false},
      {"\"12\"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    TempFolder folder;
    const auto file = folder.path() / local::LocalGamesStore::kFileName;
    const std::string text = std::string(R"({"player":"Ana","leaderboards":{"LB":[{"score":)") + c.score +
                             R"(,"date":"2026-01-02"},{"score":7,"date":"2026-01-01"}]},)" +
                             R"("achievements":{"first":"2026-01-01"}})";
    std::ofstream(file) << text;
    LogRecorder log;
    local::BackgroundWriter writer;
    local::LocalGamesStore store(writer, file, "Kim");
    writer.Flush();
    // The name in the file wins over "Kim", which was passed to the constructor.
    EXPECT_EQ(store.player(), "Ana");
    ASSERT_NE(store.UnlockedOn("first"), nullptr);
    if (c.kept) {
      // Both places are accepted, because the tested score can be above 7, like 42, or far below
      // it.
      ASSERT_EQ(store.Best("LB").size(), 2u);
      EXPECT_TRUE(std::to_string(store.Best("LB")[0].score) == c.score ||
                  std::to_string(store.Best("LB")[1].score) == c.score);
      EXPECT_TRUE(log.Containing("damaged").empty());
      continue;
    }
    ASSERT_EQ(store.Best("LB").size(), 1u);
    EXPECT_EQ(store.Best("LB")[0].score, 7);
    EXPECT_EQ(log.Containing("1 entry that cannot be read").size(), 1u);
    // The copy set aside must match the original text exactly, including the score that was
    // refused.
    EXPECT_EQ(Read(folder.path() / "games_service.json.damaged"), text);
  }
}

TEST(PlayerFilesTest, TheTokenFileIsOwnerOnlyNeverALinkAndWrittenHoweverShortTheSession) {
  enum class Before { Missing, Wide, LinkElsewhere };
  for (const Before before : {Before::Missing, Before::Wide, Before::LinkElsewhere}) {
    SCOPED_TRACE(static_cast<int>(before));
    TempFolder folder;
    const auto file = folder.path() / local::LocalAppPlatform::kTokenFileName;
    const auto elsewhere = folder.path() / "elsewhere";
    std::ofstream(elsewhere) << "not the game's\n";
    if (before == Before::Wide) {
      std::ofstream(file) << "local:kept\n";
      ::chmod(file.c_str(), 0666);
    }
    if (before == Before::LinkElsewhere) std::filesystem::create_symlink(elsewhere, file);
    std::string token;
    {
      Umask wide(0);
      local::LocalAppPlatform platform(file);
      platform.SubscribeTokenReceived([&](const TokenReceivedEvent& e) { token = e.token; });
      // Hands the subscriber the current token: the one from the file if it could be read there.
      platform.Flush();
      // No Flush follows, so the subscriber keeps the earlier token, as the check for "local:kept"
      // confirms. The destructor alone must get the new one to disk.
      platform.DeliverToken("local:renewed");
      // Gone at once: the renewed token must still reach the file.
    }
    EXPECT_NE(token, "not the game's") << "the token was read through a link";
    if (before == Before::Wide) {
      EXPECT_EQ(token, "local:kept");
    }
    // The link itself gives way to a regular file holding the token, and its former target stays
    // as it was.
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    EXPECT_EQ(Mode(file), 0600u);
    EXPECT_EQ(Read(file), "local:renewed\n");
    EXPECT_EQ(Read(elsewhere), "not the game's\n");
  }
}

}  // namespace
}  // namespace lw::testing
