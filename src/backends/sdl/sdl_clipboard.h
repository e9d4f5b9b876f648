// The desktop's clipboard, through SDL (needs SDL's video to be up: the window's).
#pragma once

#include "platform/clipboard.h"

namespace lw::sdl {

class SdlClipboard final : public Clipboard {
 public:
  void SetText(const std::string& text) override;
  std::string GetText() const override;
};

}  // namespace lw::sdl
