// The one writer of PNG files (the Space key's captures, the console's and the window script's
// screenshots, the shared screenshot): what lands on disk, and what each failure reports.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "platform/background_captures.h"
#include "platform/main_thread_queue.h"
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
  std::function<void()> Notice() {
    return [this] {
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
  const fs::path taken = folder_ / "taken.png";
  fs::create_directories(taken);
  background_->Keep(capture_, *capture_.Capture(), taken.string(), Notice());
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
