/*
 * Turns a URL path into a file under one root folder, with the values needed to send it. Find
 * refuses paths that could leave the root, resolves links, takes the type from the raw file, then
 * swaps in a packed neighbour when Accepts allows its coding. Size and ETag are read last, from
 * the file that will be sent.
 */
#include "server/site_files.h"

#include <cctype>
#include <map>
#include <sstream>

namespace lw::server {

namespace {
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Trim(const std::string& text) {
  const auto from = text.find_first_not_of(" \t");
  if (from == std::string::npos) return "";
  return text.substr(from, text.find_last_not_of(" \t") - from + 1);
}
}  // namespace

Site::Site(std::filesystem::path root) {
  std::error_code ec;
  // Links in the root are resolved once here, because Find compares its components with those of a
  // path that is resolved too.
  root_ = std::filesystem::weakly_canonical(root, ec);
  if (ec) root_ = std::move(root);
}

std::string Site::TypeOf(const std::filesystem::path& file) {
  static const std::map<std::string, std::string> kTypes{
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".wasm", "application/wasm"},
      {".json", "application/json"},
      {".webmanifest", "application/manifest+json"},
      {".css", "text/css; charset=utf-8"},
      {".png", "image/png"},
      {".svg", "image/svg+xml"},
      {".ico", "image/x-icon"},
      {".ttf", "font/ttf"},
      {".woff2", "font/woff2"},
      {".txt", "text/plain; charset=utf-8"},
  };
  const auto it = kTypes.find(Lower(file.extension().string()));
  return it == kTypes.end() ? "application/octet-stream" : it->second;
}

// The first item that names the coding, or is *, settles it. With "gzip;q=0, br", gzip is refused
// and br is taken; a q that is not a number refuses.
bool Site::Accepts(const std::string& acceptEncoding, const std::string& coding) {
  std::istringstream items(acceptEncoding);
  for (std::string item; std::getline(items, item, ',');) {
    const auto semicolon = item.find(';');
    const std::string name = Lower(Trim(item.substr(0, semicolon)));
    if (name != coding && name != "*") continue;
    if (semicolon == std::string::npos) return true;
    const std::string params = Lower(item.substr(semicolon + 1));
    const auto q = params.find("q=");
    if (q == std::string::npos) return true;
    try {
      return std::stod(params.substr(q + 2)) > 0;
    } catch (const std::exception&) {
      return false;
    }
  }
  return false;
}

std::optional<SiteFile> Site::Find(const std::string& urlPath, const std::string& acceptEncoding) const {
  if (urlPath.empty() || urlPath[0] != '/' || urlPath.find('\0') != std::string::npos) return std::nullopt;
  // The leading slash goes because appending an absolute path would discard root_.
  std::filesystem::path relative = urlPath.substr(1);
  for (const auto& part : relative)
    if (part == ".." || part == ".") return std::nullopt;
  if (urlPath.back() == '/') relative /= "index.html";
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::weakly_canonical(root_ / relative, ec);
  if (ec) return std::nullopt;
  // A link inside the site may not lead out of it.
  const auto [r, f] = std::mismatch(root_.begin(), root_.end(), file.begin(), file.end());
  // r reaches the end only when the components of root_ all lead the file's path. Whole components
  // are compared, so /srv/site2 does not pass for /srv/site.
  if (r != root_.end() || !std::filesystem::is_regular_file(file, ec)) return std::nullopt;

  SiteFile found{file, TypeOf(file), "", "", 0};
  for (const auto& [coding, suffix] : {std::pair{"br", ".br"}, std::pair{"gzip", ".gz"}}) {
    std::filesystem::path packed = file;
    // Appends to the name, so app.js becomes app.js.br; the type set above stays that of app.js.
    packed += suffix;
    if (Accepts(acceptEncoding, coding) && std::filesystem::is_regular_file(packed, ec)) {
      found.path = packed;
      found.encoding = coding;
      break;
    }
  }
  found.size = std::filesystem::file_size(found.path, ec);
  if (ec) return std::nullopt;
  const auto written = std::filesystem::last_write_time(found.path, ec).time_since_epoch().count();
  std::ostringstream etag;
  // The coding is part of the tag, so the raw and packed forms of a file have different
  // validators. A raw file of 255 bytes gets a tag that starts with ff.
  etag << '"' << std::hex << found.size << '-' << written << (found.encoding.empty() ? "" : "-") << found.encoding
       << '"';
  found.etag = etag.str();
  return found;
}

}  // namespace lw::server
