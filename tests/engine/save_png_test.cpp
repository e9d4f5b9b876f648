// The one writer of PNG files (the Space key's captures, the console's and the window script's
// screenshots, the shared screenshot): what lands on disk, and what each failure reports.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/background_captures.h"
#include "platform/main_thread_queue.h"
#include "platform/owner_only_file.h"
#include "platform/screen_capture.h"
#include "support/fake_services.h"

namespace lw {
namespace {

namespace fs = std::filesystem;

class SavePngTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    folder_ = fs::temp_directory_path() / ("lanewise-png-" + std::to_string(rd()) + std::to_string(rd()));
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  testing::FakeCapture capture_;
  fs::path folder_;
  std::string error_;
};

TEST_F(SavePngTest, WritesTheEncodedBytesIntoAFolderItCreates) {
  const fs::path file = folder_ / "captures" / "1.5.png";
  ASSERT_EQ(SavePng(capture_, *capture_.Capture(), file.string(), error_), PngSave::Saved) << error_;
  EXPECT_EQ(Read(file), "png 4x2 #1");
}

TEST_F(SavePngTest, ReplacesAnEarlierFileWhole) {
  const fs::path file = folder_ / "shared img.png";
  fs::create_directories(folder_);
  std::ofstream(file) << "an older and much longer picture than the new one";
  ASSERT_EQ(SavePng(capture_, *capture_.Capture(), file.string(), error_), PngSave::Saved) << error_;
  EXPECT_EQ(Read(file), "png 4x2 #1");
}

// A capture is a new file: it never writes over an earlier one (another session's capture of the
// same second) nor through a link in its place, and never into a folder that is a link.
TEST_F(SavePngTest, ACaptureIsANewFileOfThePlayersOwn) {
  const fs::path captures = folder_ / "captures";
  const fs::path outside = folder_ / "outside";
  fs::create_directories(outside);
  const fs::path target = outside / "target";
  std::ofstream(target) << "not the game's";
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* savedAs;  // empty: refused
  };
  const std::vector<Case> cases{
      {"a free name", [] {}, "20270105-101500.png"},
      {"a capture of the same second kept", [&] { std::ofstream(captures / "20270105-101500.png") << "earlier"; },
       "20270105-101500-2.png"},
      {"a link in the capture's place", [&] { fs::create_symlink(target, captures / "20270105-101500.png"); },
       "20270105-101500-2.png"},
      {"a dangling link in its place",
       [&] { fs::create_symlink(outside / "made-by-the-game", captures / "20270105-101500.png"); },
       "20270105-101500-2.png"},
      {"the captures folder a link to another folder",
       [&] {
         fs::remove_all(captures);
         fs::create_directory_symlink(outside, captures);
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(captures);
    fs::create_directories(captures);
    const std::string earlier = "earlier";
    c.make();
    const mode_t mask = ::umask(0);
    const std::string saved = SaveCaptureFile(capture_, *capture_.Capture(),
                                              (captures / "20270105-101500.png").string());
    ::umask(mask);
    EXPECT_EQ(Read(target), "not the game's") << "a link's target was written";
    EXPECT_FALSE(fs::exists(outside / "made-by-the-game"));
    if (std::string(c.savedAs).empty()) {
      EXPECT_EQ(saved, "");
      EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1) << "written outside";
      continue;
    }
    EXPECT_EQ(saved, (captures / c.savedAs).string());
    EXPECT_EQ(Read(captures / c.savedAs).rfind("png 4x2", 0), 0u);
    if (std::string(c.name) == "a capture of the same second kept") {
      EXPECT_EQ(Read(captures / "20270105-101500.png"), earlier);
    }
    EXPECT_EQ(fs::status(captures / c.savedAs).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
  }
  // Made by the game under umask 000: the player's own.
  fs::remove_all(captures);
  const mode_t mask = ::umask(0);
  EXPECT_NE(SaveCaptureFile(capture_, *capture_.Capture(), (captures / "1.png").string()), "");
  ::umask(mask);
  EXPECT_EQ(fs::status(captures).permissions() & fs::perms::all, fs::perms::owner_all);
}

// The shared picture is replaced whole: a link in its place is replaced, never written through.
TEST_F(SavePngTest, TheSharedPictureReplacesALinkWithoutFollowingIt) {
  fs::create_directories(folder_ / "cache");
  const fs::path target = folder_ / "target";
  std::ofstream(target) << "not the game's";
  fs::create_symlink(target, folder_ / "cache" / "shared img.png");
  ASSERT_EQ(SavePng(capture_, *capture_.Capture(), (folder_ / "cache" / "shared img.png").string(), error_),
            PngSave::Saved)
      << error_;
  EXPECT_EQ(Read(target), "not the game's");
  EXPECT_FALSE(fs::is_symlink(folder_ / "cache" / "shared img.png"));
  EXPECT_EQ(Read(folder_ / "cache" / "shared img.png"), "png 4x2 #1");
}

// A folder of the game's own is a real folder, the player's: a link, a file or a wide folder in
// its place is refused or narrowed.
TEST_F(SavePngTest, AnOwnFolderIsARealFolderOfThePlayers) {
  fs::create_directories(folder_ / "outside");
  fs::create_directory_symlink(folder_ / "outside", folder_ / "linked");
  std::ofstream(folder_ / "a file") << "x";
  fs::create_directories(folder_ / "wide");
  fs::permissions(folder_ / "wide", fs::perms::all);
  for (const char* refused : {"linked", "a file"}) EXPECT_FALSE(EnsureOwnFolder(folder_ / refused, error_)) << refused;
  EXPECT_NE(error_.find("a file"), std::string::npos) << error_;
  EXPECT_TRUE(EnsureOwnFolder(folder_ / "wide", error_)) << error_;
  EXPECT_EQ(fs::status(folder_ / "wide").permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(SavePngTest, AFailedEncodingWritesNothing) {
  capture_.canEncode = false;
  const fs::path file = folder_ / "x.png";
  EXPECT_EQ(SavePng(capture_, *capture_.Capture(), file.string(), error_), PngSave::NotEncoded);
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(SavePngTest, AnUnwritablePathSaysWhy) {
  // A folder stands where the file should go.
  const fs::path file = folder_ / "taken.png";
  fs::create_directories(file);
  EXPECT_EQ(SavePng(capture_, *capture_.Capture(), file.string(), error_), PngSave::NotWritten);
  EXPECT_NE(error_.find(file.string()), std::string::npos) << error_;
}

// The window's captures: saved beside the frames, their notice back on the frame's thread.
class BackgroundCapturesTest : public SavePngTest {
 protected:
  MainThreadQueue mainThread_;
  std::unique_ptr<BackgroundCaptures> background_ = std::make_unique<BackgroundCaptures>(mainThread_);
  int noticed_ = 0;
  std::thread::id noticedOn_;
  ScreenCapture::Saved Notice() {
    return [this](const std::string&) {
      ++noticed_;
      noticedOn_ = std::this_thread::get_id();
    };
  }
};

TEST_F(BackgroundCapturesTest, TheNoticeOfASavedCaptureRunsOnlyOnTheMainThreadsTurn) {
  const fs::path file = folder_ / "captures" / "2.5.png";
  background_->Keep(capture_, *capture_.Capture(), file.string(), Notice());
  // A bound, not a timing: the writer posts the notice once the file is on disk.
  for (int i = 0; i < 10000 && mainThread_.pending() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(mainThread_.pending(), 1u);
  EXPECT_EQ(Read(file), "png 4x2 #1");
  EXPECT_EQ(noticed_, 0);
  mainThread_.RunPending();
  EXPECT_EQ(noticed_, 1);
  EXPECT_EQ(noticedOn_, std::this_thread::get_id());
}

TEST_F(BackgroundCapturesTest, WhatWaitsIsSavedWhenItGoesButNoNoticeRunsAfter) {
  const RgbImage picture = *capture_.Capture();
  for (int i = 0; i < 3; ++i)
    background_->Keep(capture_, picture, (folder_ / (std::to_string(i) + ".png")).string(), Notice());
  background_.reset();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Read(folder_ / (std::to_string(i) + ".png")), "png 4x2 #1") << i;
  EXPECT_EQ(mainThread_.RunPending(), 3u);
  EXPECT_EQ(noticed_, 0);
}

TEST_F(BackgroundCapturesTest, AFailedSaveGivesNoNotice) {
  // The captures folder a link: refused.
  fs::create_directories(folder_ / "elsewhere");
  fs::create_directory_symlink(folder_ / "elsewhere", folder_ / "captures");
  background_->Keep(capture_, *capture_.Capture(), (folder_ / "captures" / "1.png").string(), Notice());
  background_.reset();
  EXPECT_EQ(mainThread_.pending(), 0u);

  capture_.canEncode = false;
  background_ = std::make_unique<BackgroundCaptures>(mainThread_);
  background_->Keep(capture_, *capture_.Capture(), (folder_ / "x.png").string(), Notice());
  background_.reset();
  EXPECT_EQ(mainThread_.pending(), 0u);
  EXPECT_FALSE(fs::exists(folder_ / "x.png"));
}

}  // namespace
}  // namespace lw
