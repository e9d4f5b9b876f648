/*
 * Both replaced forms of new share one function that bumps an atomic counter and calls malloc, so
 * each delete must release with free.
 */
#include "allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> allocations{0};

void* Allocate(std::size_t size) {
  // Relaxed order suffices: the tally orders no other memory.
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would throw here, so size 0 asks for 1 byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
}  // namespace

namespace lw::bench {
std::uint64_t Allocations() { return allocations.load(std::memory_order_relaxed); }
}  // namespace lw::bench

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
