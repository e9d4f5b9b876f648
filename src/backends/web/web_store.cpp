/*
 * Keeps integers in a map and saves them as one JSON text, in localStorage or in a file under
 * Node. Open reads and decodes the text once; after that, reads and writes touch only the map, and
 * Commit encodes the whole of it when something has changed. The dirty flag links SetInt to
 * Commit, and the refused flag carries the outcome of the last attempted write to Saving.
 */
#include "backends/web/web_store.h"

#include <emscripten.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/log.h"

namespace {

// Each returns a malloc'ed string (or null); the caller frees it.
// clang-format off
EM_JS(char*, lw_storage_read, (const char* place), {
  const name = UTF8ToString(place);
  let text = null;
  try {
    if (typeof localStorage !== 'undefined') {
      text = localStorage.getItem('lanewise:' + name);
    } else if (typeof require !== 'undefined') {
      const fs = require('fs');
      const file = name + '/lanewise-store.json';
      if (fs.existsSync(file)) text = fs.readFileSync(file, 'utf8');
    }
  } catch (e) {
    text = null;  // blocked: Usable() has told the player
  }
  if (text === null) return 0;
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

// 1 when the page may keep data: with site data blocked even reading `localStorage` throws.
EM_JS(int, lw_storage_usable, (), {
  try {
    if (typeof localStorage === 'undefined') return typeof require !== 'undefined' ? 1 : 0;
    const probe = 'lanewise:probe';
    // A trial write, because storage that can be read may still refuse new data when it is full.
    localStorage.setItem(probe, '1');
    localStorage.removeItem(probe);
    return 1;
  } catch (e) {
    return 0;
  }
});

// Returns 1 when the text is saved whole.
EM_JS(int, lw_storage_write, (const char* place, const char* suffix, const char* text), {
  const name = UTF8ToString(place);
  const tail = UTF8ToString(suffix);
  try {
    if (typeof localStorage !== 'undefined') {
      localStorage.setItem('lanewise:' + name + tail, UTF8ToString(text));
    } else {
      const fs = require('fs');
      const file = name + '/lanewise-store' + tail + '.json';
      // The text goes to a temporary file that is then renamed over the real one, so a write that
      // breaks off midway leaves the earlier save as it was.
      fs.writeFileSync(file + '.tmp', UTF8ToString(text));
      fs.renameSync(file + '.tmp', file);
    }
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on

}  // namespace

namespace lw::web {

std::string WebStore::Encode(const std::map<std::string, std::int32_t>& values) {
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [key, value] : values) object[key] = value;
  // Compact output, such as {"coins":12}. Invalid UTF-8 in a key is replaced; the library's
  // default would throw and the save would fail.
  return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Adds to the values it is given rather than clearing them first. A fraction, a string, a boolean
// or an integer out of range is skipped by name without failing the rest: 2147483647 is taken,
// 2147483648 is not.
bool WebStore::Decode(const std::string& text, std::map<std::string, std::int32_t>& values, std::string& skipped) {
  // With exceptions off, malformed text gives a discarded value, which is not an object and so
  // fails the test below.
  const nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
  if (!object.is_object()) return false;
  for (const auto& [key, value] : object.items()) {
    // A number above the signed 64-bit range is read as unsigned: read as signed it would wrap.
    const bool fits = value.is_number_integer() &&
                      (value.is_number_unsigned() ? std::in_range<std::int32_t>(value.get<std::uint64_t>())
                                                  : std::in_range<std::int32_t>(value.get<std::int64_t>()));
    if (fits)
      values[key] = value.get<std::int32_t>();
    else
      skipped += (skipped.empty() ? "" : ", ") + key;
  }
  return true;
}

bool WebStore::Usable() { return lw_storage_usable() == 1; }

std::unique_ptr<WebStore> WebStore::Open(const std::string& place) {
  std::unique_ptr<WebStore> store(new WebStore(place));
  char* raw = lw_storage_read(place.c_str());
  // Nothing saved yet, or nothing readable: the store starts empty.
  if (!raw) return store;
  const std::string text(raw);
  std::free(raw);
  std::string skipped;
  if (!Decode(text, store->values_, skipped)) {
    // The damaged text is set aside under its own suffix before any Commit can write to the main
    // place.
    store->values_.clear();
    // Kept, never overwritten: the player's old save may still be worth something to someone.
    const bool kept = lw_storage_write(place.c_str(), ".damaged", text.c_str()) == 1;
    log::Error("The saved game of " + place + " is damaged; " +
               (kept ? "it is kept aside as " + place + ".damaged" : std::string("it could not be kept aside")) +
               " and the game starts fresh");
    // An empty place makes Commit return before it writes, which leaves the damaged text where it
    // is.
    if (!kept) store->place_.clear();  // writing over it would lose it
  } else if (!skipped.empty()) {
    log::Error("Saved values out of range were left out: " + skipped);
  }
  return store;
}

std::int32_t WebStore::GetInt(const std::string& key) const {
  auto it = values_.find(key);
  // A missing key reads as 0, so only HasKey tells it from a stored 0.
  return it == values_.end() ? 0 : it->second;
}

void WebStore::SetInt(const std::string& key, std::int32_t value) {
  auto [it, added] = values_.try_emplace(key, value);
  // Setting the same value again leaves the store clean and saves a write. A new key counts as a
  // change even when its value is 0.
  if (!added && it->second == value) return;
  it->second = value;
  dirty_ = true;
}

bool WebStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

bool WebStore::Commit() {
  if (!dirty_ || place_.empty()) return true;
  if (lw_storage_write(place_.c_str(), "", Encode(values_).c_str()) != 1) {
    log::Error("The browser refused to save the game (storage full or blocked); it is tried again next frame");
    refused_ = true;
    // The dirty flag stays set, so the next Commit tries again with whatever the values are by
    // then.
    return false;
  }
  refused_ = false;
  dirty_ = false;
  return true;
}

}  // namespace lw::web
