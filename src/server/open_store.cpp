/*
 * Picks the store by the URL's prefix and reports failure as a null pointer with a message, in
 * which the URL passes through RedactedDatabase first.
 */
#include "server/open_store.h"

#include <regex>

#include "server/sqlite_store.h"
#ifdef LANEWISE_HAVE_POSTGRES
#include "server/postgres_store.h"
#endif

namespace lw::server {

std::unique_ptr<Store> OpenStore(const std::string& url, std::string& error) {
  try {
    // The 7 skips "sqlite:", leaving the bare path.
    if (url.rfind("sqlite:", 0) == 0) return std::make_unique<SqliteStore>(url.substr(7));
    if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0) {
#ifdef LANEWISE_HAVE_POSTGRES
      return std::make_unique<PostgresStore>(url);
#else
      error = "this build has no PostgreSQL support (libpq was not found when it was built)";
      return nullptr;
#endif
    }
    error = "--database takes sqlite:PATH or postgresql://..., not " + RedactedDatabase(url);
  } catch (const StoreUnavailable& e) {
    error = std::string("cannot open the database: ") + e.what();
  }
  return nullptr;
}

std::string RedactedDatabase(const std::string& url) {
  static const std::regex kPassword(R"(^(\w+://[^:/@]*:)[^@]*@)");
  return std::regex_replace(url, kPassword, "$1***@");
}

}  // namespace lw::server
