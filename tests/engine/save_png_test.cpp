// The one writer of PNG files (the Space key's captures, the console's and the window script's
// screenshots, the shared screenshot): what lands on disk, and what each failure reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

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

}  // namespace
}  // namespace lw
