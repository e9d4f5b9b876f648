// Small helpers over the saved integers that several components share.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "platform/key_value_store.h"

namespace lw {

// Saturates instead of wrapping: a counter or balance at the edge of 32 bits (a save edited by
// hand) must not flip sign, and signed overflow is undefined behaviour.
inline std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}

// Counters grow by reading, adding and writing back, within one call on the main thread.
inline void AddToPref(KeyValueStore& prefs, const std::string& key, std::int64_t amount) {
  prefs.SetInt(key, SaturatingAdd(prefs.GetInt(key), amount));
}

}  // namespace lw
