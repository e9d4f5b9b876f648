// Drives the game in-process through its automation console, on a fresh data folder, and keeps
// the JSON answers. Used by the unit tests of whole behaviours and by the scenario scripts.
#pragma once

#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_options.h"
#include "app/console.h"
#include "app/session.h"

namespace lw::testing {

// A temporary folder removed with the object.
class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("lanewise-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class Scenario {
 public:
  // A session on `dataDir` (a fresh temporary folder when empty).
  explicit Scenario(AppOptions options = {}, std::filesystem::path dataDir = {}) {
    if (dataDir.empty()) {
      temp_ = std::make_unique<TempFolder>();
      dataDir = temp_->path();
    }
    dataDir_ = dataDir;
    options.headless = true;
    options.dataDir = dataDir.string();
    std::string error;
    session_ = Session::Open(options, error);
    if (!session_) throw std::runtime_error(error);
    console_ = std::make_unique<Console>(*session_, out_);
  }

  // Runs one console line and returns its answer (null for a blank or comment line).
  nlohmann::json Run(const std::string& line) {
    out_.str("");
    out_.clear();
    console_->RunLine(line);
    const std::string text = out_.str();
    if (text.empty()) return nullptr;
    return nlohmann::json::parse(text);
  }
  // Runs several lines (one per element); returns the last answer.
  nlohmann::json Run(const std::vector<std::string>& lines) {
    nlohmann::json last;
    for (const auto& line : lines) last = Run(line);
    return last;
  }
  nlohmann::json Dump() { return Run("dump"); }

  Session& session() { return *session_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  // Ends the session (the store commits), as quitting the game would.
  void Close() {
    console_.reset();
    session_.reset();
  }

 private:
  std::unique_ptr<TempFolder> temp_;  // declared first: removed last
  std::filesystem::path dataDir_;
  std::ostringstream out_;
  std::unique_ptr<Session> session_;
  std::unique_ptr<Console> console_;
};

}  // namespace lw::testing
