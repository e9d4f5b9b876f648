// The page's answers to the platform's small services: the clipboard (the browser's own, when
// the page may write it; the text is also kept for GetText, which a page may not read freely),
// web pages opened in a new tab, and full screen on request.
#pragma once

#include <string>

#include "platform/clipboard.h"
#include "platform/url_opener.h"

namespace lw::web {

class PageClipboard final : public Clipboard {
 public:
  void SetText(const std::string& text) override;
  std::string GetText() const override { return text_; }

 private:
  std::string text_;
};

class NewTabOpener final : public UrlOpener {
 public:
  void Open(const std::string& address) override;
};

void ToggleFullscreen();

}  // namespace lw::web
