// Saved integers: the only thing the game remembers between launches.
//
// Writes made during a frame are buffered and land together when the frame loop calls Commit()
// at the end of the frame, so a frame's changes are on disk whole or not at all. Reads see the
// frame's own uncommitted writes. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace lw {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  // The stored integer, or 0 when the key was never written.
  virtual std::int32_t GetInt(const std::string& key) const = 0;
  virtual void SetInt(const std::string& key, std::int32_t value) = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  // Every key with its value, committed or not (for the console's dump).
  virtual std::map<std::string, std::int32_t> All() const = 0;
  // Hands this frame's writes over to be made durable in one step. Returns false (and keeps the
  // writes pending, so the next commit retries them) when the medium refuses them; a store that
  // writes on a thread of its own returns at once, with what it knows of the medium so far.
  virtual bool Commit() = 0;
  // Waits until every commit handed over so far was tried on the medium; true when all of them
  // landed. Never called by a frame: only where an answer must mean "it is on disk".
  virtual bool Flush() { return true; }
  // False while what the game writes does not reach the medium: a session that only reads, or
  // commits the medium refuses (a full disk). The menu shows a mark for it.
  virtual bool Saving() const { return true; }
};

// A store that lives in memory only: for tests, and for a game whose data folder cannot be used.
class MemoryStore final : public KeyValueStore {
 public:
  // `values`: what the session starts from (a save that can be read but not written).
  // `saving`: false for a session that plays on a save it cannot write (it keeps nothing).
  explicit MemoryStore(std::map<std::string, std::int32_t> values = {}, bool saving = true)
      : values_(std::move(values)), saving_(saving) {}
  std::int32_t GetInt(const std::string& key) const override {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
  }
  void SetInt(const std::string& key, std::int32_t value) override { values_[key] = value; }
  bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
  std::map<std::string, std::int32_t> All() const override { return values_; }
  bool Commit() override { return true; }
  bool Saving() const override { return saving_; }

 private:
  std::map<std::string, std::int32_t> values_;
  bool saving_;
};

}  // namespace lw
