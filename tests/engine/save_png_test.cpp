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
    folder = fs::temp_directory_path() / ("lanewise-png-" + std::to_string(rd()) + std::to_string(rd()));
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  testing::FakeCapture capture;
  fs::path folder;
  std::string error;
};

TEST_F(SavePngTest, WritesTheEncodedBytesIntoAFolderItCreates) {
  const fs::path file = folder / "captures" / "1.5.png";
  ASSERT_EQ(SavePng(capture, *capture.Capture(), file.string(), error), PngSave::Saved) << error;
  EXPECT_EQ(Read(file), "png 4x2 #1");
}

TEST_F(SavePngTest, ReplacesAnEarlierFileWhole) {
  const fs::path file = folder / "shared img.png";
  fs::create_directories(folder);
  std::ofstream(file) << "an older and much longer picture than the new one";
  ASSERT_EQ(SavePng(capture, *capture.Capture(), file.string(), error), PngSave::Saved) << error;
  EXPECT_EQ(Read(file), "png 4x2 #1");
}

TEST_F(SavePngTest, AFailedEncodingWritesNothing) {
  capture.canEncode = false;
  const fs::path file = folder / "x.png";
  EXPECT_EQ(SavePng(capture, *capture.Capture(), file.string(), error), PngSave::NotEncoded);
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(SavePngTest, AnUnwritablePathSaysWhy) {
  // A folder stands where the file should go.
  const fs::path file = folder / "taken.png";
  fs::create_directories(file);
  EXPECT_EQ(SavePng(capture, *capture.Capture(), file.string(), error), PngSave::NotWritten);
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
}

// The window's captures: saved beside the frames, their notice back on the frame's thread.
class BackgroundCapturesTest : public SavePngTest {
 protected:
  MainThreadQueue mainThread;
  std::unique_ptr<BackgroundCaptures> background = std::make_unique<BackgroundCaptures>(mainThread);
  int noticed = 0;
  std::thread::id noticedOn;
  std::function<void()> Notice() {
    return [this] {
      ++noticed;
      noticedOn = std::this_thread::get_id();
    };
  }
};

TEST_F(BackgroundCapturesTest, TheNoticeOfASavedCaptureRunsOnlyOnTheMainThreadsTurn) {
  const fs::path file = folder / "captures" / "2.5.png";
  background->Keep(capture, *capture.Capture(), file.string(), Notice());
  // A bound, not a timing: the writer posts the notice once the file is on disk.
  for (int i = 0; i < 10000 && mainThread.pending() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(mainThread.pending(), 1u);
  EXPECT_EQ(Read(file), "png 4x2 #1");
  EXPECT_EQ(noticed, 0);
  mainThread.RunPending();
  EXPECT_EQ(noticed, 1);
  EXPECT_EQ(noticedOn, std::this_thread::get_id());
}

TEST_F(BackgroundCapturesTest, WhatWaitsIsSavedWhenItGoesButNoNoticeRunsAfter) {
  const RgbImage picture = *capture.Capture();
  for (int i = 0; i < 3; ++i)
    background->Keep(capture, picture, (folder / (std::to_string(i) + ".png")).string(), Notice());
  background.reset();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Read(folder / (std::to_string(i) + ".png")), "png 4x2 #1") << i;
  EXPECT_EQ(mainThread.RunPending(), 3u);
  EXPECT_EQ(noticed, 0);
}

TEST_F(BackgroundCapturesTest, AFailedSaveGivesNoNotice) {
  const fs::path taken = folder / "taken.png";
  fs::create_directories(taken);
  background->Keep(capture, *capture.Capture(), taken.string(), Notice());
  background.reset();
  EXPECT_EQ(mainThread.pending(), 0u);

  capture.canEncode = false;
  background = std::make_unique<BackgroundCaptures>(mainThread);
  background->Keep(capture, *capture.Capture(), (folder / "x.png").string(), Notice());
  background.reset();
  EXPECT_EQ(mainThread.pending(), 0u);
  EXPECT_FALSE(fs::exists(folder / "x.png"));
}

}  // namespace
}  // namespace lw
