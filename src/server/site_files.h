// The browser build's site, served by the same program as the API: the right types for wasm
// and the rest, the gzip or brotli file made beside each at build time chosen by the request's
// Accept-Encoding, and validators (ETag, Cache-Control: no-cache) that fit the page's service
// worker, which asks the network first and keeps what it gets: a new build shows at once, an
// unchanged file costs a 304.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace lw::server {

struct SiteFile {
  std::filesystem::path path;  // the file to send (the raw file, or its .br or .gz)
  std::string type;            // Content-Type
  std::string encoding;        // Content-Encoding: "", "br" or "gzip"
  std::string etag;
  std::uintmax_t size = 0;
};

class Site {
 public:
  explicit Site(std::filesystem::path root);

  // The file for the URL path `urlPath` and the request's Accept-Encoding; null when the site
  // has no such file (or the path tries to leave the site).
  std::optional<SiteFile> Find(const std::string& urlPath, const std::string& acceptEncoding) const;

  static std::string TypeOf(const std::filesystem::path& file);
  // Whether Accept-Encoding takes `coding` (a q of 0 refuses it).
  static bool Accepts(const std::string& acceptEncoding, const std::string& coding);

 private:
  std::filesystem::path root_;
};

}  // namespace lw::server
