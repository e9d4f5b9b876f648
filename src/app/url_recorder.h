// Keeps the addresses the game opened (for the console's dump) and hands them on to the real
// opener when there is one (the window); headless runs never start a browser.
#pragma once

#include <string>
#include <vector>

#include "platform/url_opener.h"

namespace lw {

class UrlRecorder final : public UrlOpener {
 public:
  explicit UrlRecorder(UrlOpener* next = nullptr) : next_(next) {}
  void SetNext(UrlOpener* next) { next_ = next; }
  void Open(const std::string& address) override {
    opened_.push_back(address);
    if (next_) next_->Open(address);
  }
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(opened_);
    return out;
  }

 private:
  UrlOpener* next_;
  std::vector<std::string> opened_;
};

}  // namespace lw
