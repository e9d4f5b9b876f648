// The browser opener on a desktop without a browser: SDL would report success and nothing would
// happen, so the address goes to the clipboard with a note instead.
#include "backends/sdl/sdl_url_opener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "backends/local/memory_clipboard.h"
#include "platform/notices.h"
#include "support/scenario.h"

namespace lw::sdl {
namespace {

struct RecordedNotices final : Notices {
  std::vector<std::string> shown;
  void Show(const std::string& text) override { shown.push_back(text); }
};

// A folder holding a file named xdg-open, executable or not.
void PutOpener(const std::filesystem::path& folder, bool executable) {
  const auto file = folder / "xdg-open";
  std::ofstream(file) << "#!/bin/sh\nexit 0\n";
  chmod(file.c_str(), executable ? 0700 : 0600);
}

TEST(UrlOpener, WithoutABrowserCopiesTheAddressAndSaysSo) {
  testing::TempFolder empty;
  local::MemoryClipboard clipboard;
  RecordedNotices notices;
  SdlUrlOpener opener(&clipboard, &notices, empty.path().string());
  ASSERT_FALSE(opener.HasOpener());
  opener.Open("https://example.org/a?id=1&b=2");
  EXPECT_EQ(clipboard.GetText(), "https://example.org/a?id=1&b=2");
  EXPECT_EQ(notices.shown, std::vector<std::string>{SdlUrlOpener::kNoBrowser});
}

TEST(UrlOpener, FindsTheOpenerProgramOnlyWhereItCanRun) {
  struct Case {
    const char* what;
    bool put;
    bool executable;
    bool found;
  };
  for (const Case c : {Case{"none", false, false, false}, Case{"not executable", true, false, false},
                       Case{"executable", true, true, true}}) {
    SCOPED_TRACE(c.what);
    testing::TempFolder other, folder;
    if (c.put) PutOpener(folder.path(), c.executable);
    // Looked for in every folder of the path, empty entries skipped.
    const std::string path = other.path().string() + "::" + folder.path().string();
    EXPECT_EQ(SdlUrlOpener(nullptr, nullptr, path).HasOpener(), c.found);
  }
}

}  // namespace
}  // namespace lw::sdl
