// Counts the heap allocations SDL makes (its malloc, calloc and realloc), so that a test can say
// how many one picture makes. The counting goes in front of SDL's own allocator once, for the
// whole test program, and hands every call on to it.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>

namespace lw::testing {

class SdlAllocations {
 public:
  // So far, since the counting went in (the first call).
  static std::uint64_t Count() {
    Install();
    return count_.load(std::memory_order_relaxed);
  }

 private:
  static void Install() {
    static const bool kInstalled = [] {
      SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
      return SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, free_) == 0;
    }();
    (void)kInstalled;
  }
  static void* Malloc(size_t size) {
    count_.fetch_add(1, std::memory_order_relaxed);
    return malloc_(size);
  }
  static void* Calloc(size_t n, size_t size) {
    count_.fetch_add(1, std::memory_order_relaxed);
    return calloc_(n, size);
  }
  static void* Realloc(void* p, size_t size) {
    count_.fetch_add(1, std::memory_order_relaxed);
    return realloc_(p, size);
  }
  static inline std::atomic<std::uint64_t> count_{0};
  static inline SDL_malloc_func malloc_ = nullptr;
  static inline SDL_calloc_func calloc_ = nullptr;
  static inline SDL_realloc_func realloc_ = nullptr;
  static inline SDL_free_func free_ = nullptr;
};

}  // namespace lw::testing
