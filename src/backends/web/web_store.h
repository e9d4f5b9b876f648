// The saved integers in the browser: one JSON object under one localStorage key per data folder
// (under Node, which has no localStorage, one file in the folder). Commit() writes the whole
// object with a single setItem (a single rename under Node), so a frame's writes land whole or
// not at all, and a reload or a closed tab loses nothing that a frame finished.
//
// A saved text that is not ours is kept aside under a key of its own, logged, and the store
// starts empty; values outside 32 bits are skipped with a log line. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/key_value_store.h"

namespace lw::web {

class WebStore final : public KeyValueStore {
 public:
  // Whether the browser lets the page keep anything (site data may be blocked, or storage full).
  static bool Usable();
  // `place` names the saved game (the data folder); read at once.
  static std::unique_ptr<WebStore> Open(const std::string& place);

  std::int32_t GetInt(const std::string& key) const override;
  void SetInt(const std::string& key, std::int32_t value) override;
  bool HasKey(const std::string& key) const override;
  std::map<std::string, std::int32_t> All() const override { return values_; }
  bool Commit() override;
  bool Saving() const override { return !refused_; }

  // The saved text as Commit() writes it, and its reading (both sides of the medium).
  static std::string Encode(const std::map<std::string, std::int32_t>& values);
  // False when `text` is not a saved game; values that do not fit are left out of `values`
  // and named in `skipped`.
  static bool Decode(const std::string& text, std::map<std::string, std::int32_t>& values, std::string& skipped);

 private:
  explicit WebStore(std::string place) : place_(std::move(place)) {}

  std::string place_;
  std::map<std::string, std::int32_t> values_;
  bool dirty_ = false;
  bool refused_ = false;  // the last commit was refused
};

}  // namespace lw::web
