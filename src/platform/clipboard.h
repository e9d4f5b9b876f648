// The system clipboard's text. The window puts the desktop's clipboard behind it; without a
// window a copy kept in memory stands in.
#pragma once

#include <string>

namespace lw {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual void SetText(const std::string& text) = 0;
  virtual std::string GetText() const = 0;
};

}  // namespace lw
