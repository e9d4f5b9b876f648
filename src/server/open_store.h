// Opens the store a --database URL names: sqlite:PATH, or postgresql://... (postgres:// too).
#pragma once

#include <memory>
#include <string>

#include "server/store.h"

namespace lw::server {

// Null, with the reason in `error`, when the URL is of no known kind or the database cannot be
// opened.
std::unique_ptr<Store> OpenStore(const std::string& url, std::string& error);
// The URL with any password in it replaced by "***", for logs.
std::string RedactedDatabase(const std::string& url);

}  // namespace lw::server
