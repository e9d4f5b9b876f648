// The page from the same program: the right type for each file (wasm above all), the brotli or
// gzip copy made at build time chosen by Accept-Encoding, validators that let the service worker
// revalidate cheaply, and nothing outside the site's folder however the path is spelt.
#include <gtest/gtest.h>

#include "server/server_fixture.h"

namespace lw::testing {
namespace {

// Writes by the string's length and in binary mode, so NUL bytes arrive unchanged. The parent
// folder must exist, as ofstream creates none.
void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

class SiteFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path site = folder_.path() / "site";
    fs::create_directories(site / "sub");
    Write(site / "index.html", "<!doctype html><title>Lanewise</title>");
    // The length is given because the literal begins with a NUL: built from the pointer alone, the
    // string would be empty.
    Write(site / "lanewise.wasm", std::string("\0asm\1\0\0\0", 8));
    Write(site / "lanewise.js", "console.log('plain');");
    // The packed copies are plain marker text, not compressed data, so a reply's body shows which
    // of the three files was sent.
    Write(site / "lanewise.js.gz", "gzip bytes");
    Write(site / "lanewise.js.br", "brotli bytes");
    Write(site / "sw.js", "self.addEventListener('fetch', () => {});");
    Write(site / "sub" / "index.html", "sub");
    // Lies one level above the site, where "/../secret.txt" would lead; the link below gives the
    // same file a name inside the site.
    Write(folder_.path() / "secret.txt", "not for the web");
    fs::create_symlink(folder_.path() / "secret.txt", site / "leak.txt");
    server_ = std::make_unique<ServerProcess>(
        std::vector<std::string>{"--data-dir", (folder_.path() / "data").string(), "--site", site.string()});
    http_ = std::make_unique<Http>(server_->port());
    // The marker texts are not valid gzip or brotli, so the client must hand bodies over as
    // received instead of unpacking them.
    http_->client().set_decompress(false);
  }
  // Members are destroyed in reverse order: the client first, then the server, which is stopped
  // and waited for while the folder object still exists.
  TempFolder folder_;
  std::unique_ptr<ServerProcess> server_;
  std::unique_ptr<Http> http_;
};

TEST_F(SiteFiles, EachFileHasItsTypeAndTheBestPackingTheBrowserTakes) {
  struct Case {
    const char* path;
    const char* accept;
    const char* type;
    const char* encoding;
    const char* body;
  };
  // A q of 0 refuses a coding: "br;q=0, gzip;q=0.5" gets the gzip copy although a brotli one
  // exists. The wasm file has no packed copy, so it comes plain even to a client that takes both.
  const std::vector<Case> cases{
      {"/", "", "text/html", "", "<!doctype html><title>Lanewise</title>"},
      {"/sub/", "", "text/html", "", "sub"},
      {"/lanewise.wasm", "gzip, br", "application/wasm", "", nullptr},
      {"/lanewise.js", "gzip, deflate, br", "text/javascript", "br", "brotli bytes"},
      {"/lanewise.js", "gzip", "text/javascript", "gzip", "gzip bytes"},
      {"/lanewise.js", "br;q=0, gzip;q=0.5", "text/javascript", "gzip", "gzip bytes"},
      {"/lanewise.js", "identity", "text/javascript", "", "console.log('plain');"},
      {"/lanewise.js", "", "text/javascript", "", "console.log('plain');"},
      {"/sw.js", "", "text/javascript", "", "self.addEventListener('fetch', () => {});"},
  };
  for (const Case& c : cases) {
    httplib::Headers headers;
    if (*c.accept) headers.emplace("Accept-Encoding", c.accept);
    const Reply r = http_->Get(c.path, "", headers);
    ASSERT_EQ(r.status, 200) << c.path << " " << c.accept;
    // Compares only the start, so a parameter such as a charset may follow the type.
    EXPECT_EQ(r.Header("Content-Type").rfind(c.type, 0), 0u) << c.path << ": " << r.Header("Content-Type");
    EXPECT_EQ(r.Header("Content-Encoding"), c.encoding) << c.path << " " << c.accept;
    // The wasm case has a null body, because its bytes contain NULs that a C string cannot carry.
    if (c.body) {
      EXPECT_EQ(r.raw, c.body) << c.path << " " << c.accept;
    }
    EXPECT_EQ(r.Header("Cache-Control"), "no-cache") << c.path;
    // Expected on plain replies too: without it a shared cache could give one client's packing to
    // another that cannot read it.
    EXPECT_EQ(r.Header("Vary"), "Accept-Encoding") << c.path;
  }
}

TEST_F(SiteFiles, AnUnchangedFileCostsA304AndEachPackingHasItsOwnTag) {
  const Reply plain = http_->Get("/lanewise.js");
  const Reply packed = http_->Get("/lanewise.js", "", {{"Accept-Encoding", "br"}});
  ASSERT_FALSE(plain.Header("ETag").empty());
  // With one tag for both, a client holding the brotli bytes could be told by a 304 that they are
  // the plain file.
  EXPECT_NE(plain.Header("ETag"), packed.Header("ETag"));
  const Reply again = http_->Get("/lanewise.js", "", {{"If-None-Match", plain.Header("ETag")}});
  EXPECT_EQ(again.status, 304);
  EXPECT_TRUE(again.raw.empty());
  EXPECT_EQ(http_->Get("/lanewise.js", "", {{"If-None-Match", "\"old\""}}).status, 200);
}

TEST_F(SiteFiles, NothingOutsideTheSiteIsServed) {
  // "%2e%2e" is ".." once decoded, and "/sub/../../secret.txt" climbs out only at its second step,
  // so a check of the path's start alone would miss both.
  for (const char* path : {"/leak.txt", "/../secret.txt", "/%2e%2e/secret.txt", "/sub/../../secret.txt", "/missing.js",
                           "/v1/nothing", "/lanewise.js/"}) {
    const Reply r = http_->Get(path);
    EXPECT_EQ(r.status, 404) << path << ": " << r.raw;
    EXPECT_EQ(r.raw.find("not for the web"), std::string::npos) << path;
  }
  // The API beside the page still answers as itself.
  EXPECT_EQ(http_->Get("/v1/today").status, 200);
  EXPECT_EQ(http_->Get("/v1/today").Header("Cache-Control"), "no-store");
}

}  // namespace
}  // namespace lw::testing
