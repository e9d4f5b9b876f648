// Opens a web page in the system browser. The address is passed to the platform as data, never
// through a shell.
#pragma once

#include <string>

namespace lw {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual void Open(const std::string& address) = 0;
};

}  // namespace lw
