// The clipboard of a session without a window: kept in memory.
#pragma once

#include <string>

#include "platform/clipboard.h"

namespace lw::local {

class MemoryClipboard final : public Clipboard {
 public:
  void SetText(const std::string& text) override { text_ = text; }
  std::string GetText() const override { return text_; }

 private:
  std::string text_;
};

}  // namespace lw::local
